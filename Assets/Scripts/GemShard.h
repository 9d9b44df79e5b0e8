#pragma once
#include <string>

#include "Platform/Core/Core.h"

// A gem on the track, or a heart when isHeart is set.
class GemShard : public Component {
public:
    bool isHeart = false;
    std::string gemVFX;
    std::string heartVFX;

    void OnTriggerEnter(Collider& other) override;
};
