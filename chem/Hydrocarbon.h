// The hydrocarbon a skeleton stands for, as the writers and the depictor
// build it: its atoms and bonds, checked, before any RDKit molecule is made.
#pragma once

#include "chem/Molecule.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace chem::detail {

struct Hydrocarbon {
    std::vector<std::int64_t> numbers;                           // the carbons' numbers, increasing
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bonds;  // indices into numbers, in the skeleton's order
    std::string problem;  // in French; when it is not empty, numbers and bonds are
};

// The skeleton's hydrocarbon, refused as HydrocarbonProblem refuses it, or
// when it has more carbons than kSkeletonLimit, or numbers beyond it.
Hydrocarbon HydrocarbonOf(const Skeleton& skeleton);

}  // namespace chem::detail
