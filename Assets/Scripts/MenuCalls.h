#pragma once
#include <string>
#include <string_view>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Core.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

// Small calls the menu's components share: scene references that may be absent, and the menu
// controller they report balance changes to.

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}

inline void SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* target = label.Get()) target->text = std::move(text);
}

// A picture with its tint: the looks a button switches between.
struct ImageLook {
    std::string sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    void ApplyTo(Image& image) const {
        image.sprite = sprite;
        image.color = color;
    }
};

// The scene's menu controller, by the operation every panel reports to; nullptr outside the menu.
Component* FindMainMenuManager(const World& world);
// Runs one of the controller's operations when there is one.
void CallMainMenuManager(const Ref<Component>& controller, std::string_view operation,
                         const OperationArgument& argument = {});
