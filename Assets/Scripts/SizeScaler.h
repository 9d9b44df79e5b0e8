#pragma once
#include "Platform/Core/Core.h"

// Gives a cloud a random size when it starts.
class SizeScaler : public Component {
public:
    bool isBigCloud = false;  // big clouds get the smaller range

    void Start() override;
};
