#pragma once
#include <string_view>

#include "Platform/Core/World.h"

// The first interactable widget of this kind on an active object with this name (or path, see
// GameObject::MatchesPath) that has had its first Start: a widget of a scene that has just loaded is
// not on screen yet, and what it calls may not be set up. nullptr when none.
template <class Widget>
Widget* StartedWidgetAt(const World& world, std::string_view path) {
    for (const auto& object : world.Objects()) {
        if (!object->MatchesPath(path) || !object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (Widget* widget : object->GetComponents<Widget>()) {
            if (widget->HasStarted() && widget->IsInteractable()) return widget;
        }
    }
    return nullptr;
}
