#pragma once
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Core.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

// Small calls the menu's components share: scene references that may be absent, and a picture's
// look.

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
