/*
 * Keeps a label's localization term matched to the input device used last. The check runs in Start
 * and in Update, but the label is touched only when the term differs.
 */
#include "Assets/Scripts/DeviceHint.h"

#include "Platform/Input/Input.h"
#include "Platform/Services/LocalizedText.h"

namespace {
std::string_view SuffixFor(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard: return ".Keys";
        case InputDevice::Mouse: return ".Mouse";
        case InputDevice::Gamepad: return ".Gamepad";
        case InputDevice::Touch: break;
    }
    return "";
}
}  // namespace

void DeviceHint::Start() {
    words = GetComponent<LocalizedText>();
    Update();
}

void DeviceHint::Update() {
    LocalizedText* text = words.Get();
    if (!text) return;
    std::string wanted = term + std::string(SuffixFor(world().Server<Input>().lastDevice()));
    // With term "Jump" and a gamepad, wanted is "Jump.Gamepad"; an equal term returns here, so the
    // text isn't refreshed on each tick.
    if (text->term == wanted) return;
    text->term = std::move(wanted);
    text->Refresh();
}
