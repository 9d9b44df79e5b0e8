#pragma once
#include "Platform/Core/Core.h"

// The point on the track from which the speed gears run.
class GameStartTrigger : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
