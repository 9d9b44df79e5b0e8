#pragma once
#include "Platform/Core/Core.h"

// Spins a decoration about its own x axis for as long as the runner lives.
class Rotate : public Component {
public:
    float rotateSpeed = 100.0f;  // degrees per second of scaled time
    Ref<GameObject> playerTransform;

    void Start() override;
    void Update() override;
    Routine FindPlayerRoutine();
};
