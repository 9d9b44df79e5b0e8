#pragma once
#include "Platform/Core/Core.h"

// A fatal trigger volume. A runner on the scooter survives it once and the obstacle goes.
class Obstacle : public Component {
public:
    bool isCollided = false;

    void OnTriggerEnter(Collider& other) override;
};
