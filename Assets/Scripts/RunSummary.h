#pragma once
#include "Platform/Core/Core.h"

class Text;

// What the results screen adds to score and best: the rings and gems this run earned, revives
// included. Gems have no count of their own in the run, so the summary remembers the stored total
// at the run's first scene start.
class RunSummary : public Component {
public:
    // The stored gems when the run began; a revive's reload keeps it.
    static inline StaticField<int> gemsAtRunStart{0};

    Ref<GameObject> resultsScreen;
    Ref<Text> ringsText;
    Ref<Text> gemsText;

    void Start() override;
    void LateUpdate() override;

private:
    bool shown = false;
};
