#pragma once
#include <string>

#include "Platform/Core/Core.h"

// Shows a hint screen for five seconds each time the runner passes.
class TutorialManager : public Component {
public:
    std::string jumpTutorialUI;

    void OnTriggerEnter(Collider& other) override;
};
