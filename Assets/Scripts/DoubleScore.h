#pragma once
#include "Platform/Core/Core.h"

// Twenty seconds of double score.
class DoubleScore : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
