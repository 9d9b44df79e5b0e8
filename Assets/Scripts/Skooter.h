#pragma once
#include "Platform/Core/Core.h"

// The scooter pickup: the runner rides until the next obstacle, which it survives once.
class Skooter : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
