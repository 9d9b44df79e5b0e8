#pragma once
#include <string>

#include "Platform/Core/Core.h"

// A harmless practice obstacle: a smoke puff and the error sound, once.
class TutorialObstacle : public Component {
public:
    std::string smokePS;
    bool isCollided = false;

    void OnTriggerEnter(Collider& other) override;
};
