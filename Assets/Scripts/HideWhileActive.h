#pragma once
#include <vector>

#include "Platform/Core/Core.h"

// Hides other objects while its own is active: a panel that needs the screen behind it clear.
// Only those that were showing come back when it goes.
class HideWhileActive : public Component {
public:
    std::vector<Ref<GameObject>> objects;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<GameObject>> hidden;
};
