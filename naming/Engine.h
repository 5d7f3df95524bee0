// Names a checked skeleton: finds its principal chain or ring, names every
// branch it needs (smallest first, on an explicit stack), and assembles the
// name and its reasons.
#pragma once

#include "naming/Skeleton.h"
#include "naming/Terms.h"

#include <vector>

namespace naming {

struct Outcome {
    bool named = false;
    Text name;
    std::vector<Text> reasons;  // why this name, or why there is none
};

Outcome NameGraph(const Graph& graph);

}  // namespace naming
