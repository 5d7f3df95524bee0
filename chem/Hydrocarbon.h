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

// The neighbours of every atom, each list in increasing order of number
// (the atoms are in that order already): atoms[start[i]] to
// atoms[start[i + 1] - 1] for atom i.
struct Neighbours {
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> atoms;
};
Neighbours NeighboursOf(const Hydrocarbon& hydrocarbon);

// The atoms of the largest ring system: the largest piece left when every
// bond that lies on no ring is cut; 0 without rings. RDKit's canonical
// ranking compares the atoms of a ring system over the whole system, which
// on a long fused system (a ladder of rings) takes seconds at a thousand
// atoms, where a chain of ten thousand takes one.
std::size_t LargestRingSystem(const Hydrocarbon& hydrocarbon, const Neighbours& neighbours);

// A SMILES of the hydrocarbon that follows its numbers, each carbon
// bracketed with its hydrogens and its number as map number: the lowest
// number of each piece first, the lowest neighbour first. Linear, and no
// RDKit: for skeletons whose canonical SMILES RDKit cannot write quickly.
std::string OrderedSmiles(const Hydrocarbon& hydrocarbon);

}  // namespace chem::detail
