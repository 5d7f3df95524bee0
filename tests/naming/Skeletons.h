// Small skeletons for the naming tests: a reader of the SMILES the tables and
// OPSIN write (C, branches, ring closures), a canonical form of a skeleton
// with at most one ring, and every such skeleton up to a size.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace naming_test {

using Bonds = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

struct Skeleton {
    std::uint32_t carbons = 0;
    Bonds bonds;  // carbons numbered 1 to carbons
};

// Reads a SMILES of carbons only; an empty skeleton when it is anything else.
Skeleton FromSmiles(const std::string& smiles);

// The same string for two skeletons exactly when they are the same skeleton
// (for skeletons with at most one ring); "?" for others.
std::string CanonicalForm(const Skeleton& skeleton);

// Every acyclic skeleton of 1 to maxTree carbons with no carbon of more than
// four bonds, and every monocyclic one of 3 to maxRing carbons.
std::vector<Skeleton> AllSkeletons(std::uint32_t maxTree, std::uint32_t maxRing);

struct Names {
    std::string english;
    std::string french;
};
// The names the engine gives; a lone carbon, which no bond can give, is
// named from its graph.
Names NameOf(const Skeleton& skeleton);

// An unbranched chain of n carbons.
Skeleton Chain(std::uint32_t n);

}  // namespace naming_test
