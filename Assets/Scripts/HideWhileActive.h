#pragma once
#include <vector>

#include "Platform/Core/Core.h"

// Hides other objects while its own is active, and shows them again after: a panel that needs the
// screen behind it clear.
class HideWhileActive : public Component {
public:
    std::vector<Ref<GameObject>> objects;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowObjects(bool shown);
};
