// The skeleton as a graph over dense ids, the checks that leave it without a
// name, and its rooting: where the principal chain or ring sits, and the
// canonical class of every branch hanging from it.
#pragma once

#include "naming/Terms.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace naming {

inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

struct Graph {
    std::vector<std::uint32_t> label;  // the user's carbon number of each id
    std::vector<std::uint32_t> start;  // adjacency of id v: adj[start[v] .. start[v + 1])
    std::vector<std::uint32_t> adj;
    std::size_t bondCount = 0;

    std::uint32_t Size() const { return static_cast<std::uint32_t>(label.size()); }
    std::uint32_t Degree(std::uint32_t v) const { return start[v + 1] - start[v]; }
    std::span<const std::uint32_t> Neighbours(std::uint32_t v) const
    {
        return {adj.data() + start[v], adj.data() + start[v + 1]};
    }
};

// Why a skeleton has no name, in both languages.
using Failure = Text;

// Builds the graph of the bonds, or says why it has no name: empty, a carbon
// bonded to itself, a bond given twice, a carbon with more than four bonds,
// several pieces, two rings or more.
std::optional<Graph> BuildGraph(std::span<const std::pair<std::uint32_t, std::uint32_t>> bonds,
                                Failure& failure);

// The tree hanging from the roots (the centre of an acyclic skeleton, or the
// atoms of its ring), every node with its children, height and class; two
// nodes have the same class when the branches below them are the same.
struct Rooted {
    const Graph* graph = nullptr;
    std::vector<std::uint32_t> parent;  // kNone for a root
    std::vector<std::uint32_t> childStart, children;
    std::vector<std::uint32_t> height;  // bonds down to the farthest leaf
    std::vector<std::uint32_t> cls;     // kNone for a root
    std::vector<std::uint32_t> classRep;  // one node of each class

    std::span<const std::uint32_t> Children(std::uint32_t v) const
    {
        return {children.data() + childStart[v], children.data() + childStart[v + 1]};
    }
    std::uint32_t ChildCount(std::uint32_t v) const { return childStart[v + 1] - childStart[v]; }
};

Rooted RootAt(const Graph& graph, std::span<const std::uint32_t> roots);

// The atoms of the longest chain's middle: one atom when the chain has an odd
// number of carbons, two otherwise; and the number of carbons of that chain.
struct Centre {
    std::vector<std::uint32_t> atoms;
    std::uint32_t chainLength = 0;
};
Centre FindCentre(const Graph& graph);

// The ring of a skeleton with exactly one, its atoms in order around it.
std::vector<std::uint32_t> FindRing(const Graph& graph);

}  // namespace naming
