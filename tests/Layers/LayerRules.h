#pragma once
// An include may only run along a dependency the build declares: a target's sources, and the
// headers they pull in, include files of the target itself or of a target it links (or that one
// of those passes on). So Platform/ cannot include the game, a Platform area only the areas its
// DEPS name, the service only what it links, and no code a test folder's headers unless it links
// that folder's target.
#include <string>
#include <vector>

#include "tests/Layers/ModuleGraph.h"
#include "tests/Layers/SourceTree.h"

struct LayerCheck {
    std::vector<std::string> faults;  // one line each: file:line, what it includes, and why not
    int arrowsChecked = 0;
};

// Checks every include a target compiles, and every include of a header in a target's folder that
// no target compiles (so an unused header cannot hide a back-running include either).
LayerCheck CheckIncludes(const ModuleGraph& graph, SourceTree& tree);
