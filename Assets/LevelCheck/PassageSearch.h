#pragma once
#include <vector>

#include "Assets/LevelCheck/CourseRun.h"

// How much searching one course may take before it gives up and calls it impassable.
struct SearchBounds {
    long rollouts = 800;
    int decisionsBack = 12;  // how far before a death moves are tried (two units of track each)
};

struct Passage {
    bool passed = false;
    bool boundReached = false;  // gave up: no way was found within the bounds
    std::vector<PlannedMove> moves;  // one way through, when passed
    std::vector<DecisionState> movedFrom;  // the runner as each move found it
    long rollouts = 0;
    long frames = 0;
};

// Depth first over the runner's moves at each decision, re-simulating the course from its start
// for every try. A death sends it back to the latest decisions before it; a decision found in a
// state from which every move has already failed is not tried again. `prefix` are moves the
// search keeps, trying moves only after its last one.
Passage SearchPassage(const Course& course, const SearchBounds& bounds, std::vector<PlannedMove> prefix = {});
