#pragma once
#include "Platform/Core/Core.h"

// Keeps the sky a fixed distance ahead of the runner along the run, at its own height and side.
class Sky : public Component {
public:
    static constexpr float kDistanceAhead = 40.0f;

    // The runner; the run set-up hands it over.
    Ref<GameObject> playerTransform;

    void Update() override;
};
