// The preferred IUPAC name (2013 recommendations) of a carbon skeleton, in
// French and English, with the reasons for it; or why it has none.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

// One language's account of a skeleton.
struct NameText {
    std::string name;                  // empty when the skeleton has no name
    std::vector<std::string> reasons;  // why this name, or why there is none
    std::vector<std::string> remarks;  // beside the name, e.g. a carbon count that differs
};

struct SkeletonName {
    bool named = false;
    NameText french;
    NameText english;
};

// Names the skeleton of the bonds (carbon numbers are labels only).
// declaredCarbons is the count the user gave: a remark says when the bonds
// name another number of carbons.
SkeletonName NameSkeleton(std::span<const std::pair<std::uint32_t, std::uint32_t>> bonds,
                          std::int64_t declaredCarbons);
