#pragma once
#include "Platform/Core/Core.h"

// A loot spawn point on a level part: asks the scene's loot spawner for one drop when it starts.
class ItemSpawner : public Component {
public:
    bool hasParent = false;  // the drop belongs to the level part (goes with it) when set

    void Start() override;
};
