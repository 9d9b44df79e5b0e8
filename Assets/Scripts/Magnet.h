#pragma once
#include "Platform/Core/Core.h"

// Twenty seconds of magnet. Removes itself when the player owns a magnet item for the whole run.
class Magnet : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
