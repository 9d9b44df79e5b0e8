#pragma once
#include "Platform/Core/Core.h"

// Moving scenery that looks for the runner once, half a second after it starts. Enemies harm the
// runner only through an Obstacle trigger or an obstacle tag on their objects.
class Enemy : public Component {
public:
    // The runner's object (its transform); absent once the runner is destroyed.
    Ref<GameObject> playerTransform;

    void Start() override;
    void Update() override {}

    Routine FindPlayerRoutine();
};
