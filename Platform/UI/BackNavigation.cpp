/*
 * Turns a back request into a pause, a resume or a button click, choosing by the world's time
 * scale. A positive scale tries PauseGame, any other tries ContinueGame. When no active component
 * offers the operation, both cases fall through to the topmost interactable button whose name
 * reads like back.
 */
#include "Platform/UI/BackNavigation.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/World.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/UiDrawOrder.h"

namespace {

// The first active component offering the operation, or nullptr.
Component* FindOperation(World& world, std::string_view operation) {
    for (const auto& object : world.Objects()) {
        if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (const auto& component : object->Components()) {
            const OperationTable* table = component->GetOperations();
            if (table && component->isActiveAndEnabled() && table->Has(operation)) return component.get();
        }
    }
    return nullptr;
}

bool NamedLikeBack(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view word : {"back", "close", "exit", "return"}) {
        // A substring is enough: "BtnClose" becomes "btnclose" and matches on "close".
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

bool PauseRunningGame(World& world) {
    if (world.time.timeScale <= 0.0f) return false;
    Component* manager = FindOperation(world, "PauseGame");
    if (manager) manager->Call("PauseGame");
    return manager != nullptr;
}

void NavigateBack(World& world) {
    if (world.time.timeScale > 0.0f) {
        if (PauseRunningGame(world)) return;
    } else if (Component* manager = FindOperation(world, "ContinueGame")) {
        manager->Call("ContinueGame");
        return;
    }
    std::vector<Graphic*> graphics = CollectUiGraphics(world);
    // Graphics drawn later lie on top, so the reverse walk meets the topmost button first.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        GameObject& object = (*it)->gameObject();
        Button* button = object.GetComponent<Button>();
        if (button && button->IsInteractable() && NamedLikeBack(object.name)) {
            button->Click();
            return;
        }
    }
}
