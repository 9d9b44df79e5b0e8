#pragma once
#include <string>

#include "Platform/Core/Core.h"

class LocalizedText;

// A hint that names the control of the device the player last used: the term as it stands for
// touch, with ".Keys", ".Mouse" or ".Gamepad" after it for the others.
class DeviceHint : public Component {
public:
    std::string term;

    void Start() override;
    void Update() override;

private:
    Ref<LocalizedText> words;
};
