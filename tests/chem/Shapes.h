// Skeletons of many carbons for the engine's tests and benchmarks.
#pragma once

#include "chem/Molecule.h"

#include <random>
#include <vector>

namespace chem {

// A chain 1-2-…-n.
inline Skeleton Chain(std::int64_t n)
{
    Skeleton chain{n, {}};
    for (std::int64_t i = 1; i < n; ++i)
        chain.bonds.emplace_back(i, i + 1);
    return chain;
}

// A ladder: two chains 1…n and n+1…2n, a rung between each pair, all one
// ring system. Written in the carbons' order, every rung stays open as a
// ring until the second chain comes back to it.
inline Skeleton Ladder(std::int64_t n)
{
    Skeleton ladder{2 * n, {}};
    for (std::int64_t i = 1; i < n; ++i) {
        ladder.bonds.emplace_back(i, i + 1);
        ladder.bonds.emplace_back(n + i, n + i + 1);
    }
    for (std::int64_t i = 1; i <= n; ++i)
        ladder.bonds.emplace_back(i, n + i);
    return ladder;
}

// Each new carbon bonded to one drawn among those with fewer than four
// bonds; every third bond is given from the new carbon to the old one.
inline Skeleton RandomTree(std::int64_t n, unsigned seed)
{
    std::mt19937 random(seed);
    Skeleton tree{n, {}};
    std::vector<int> degree(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::int64_t> open{1};
    for (std::int64_t v = 2; v <= n; ++v) {
        const std::size_t k = std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random);
        const std::int64_t u = open[k];
        tree.bonds.emplace_back(v % 3 ? u : v, v % 3 ? v : u);
        if (++degree[static_cast<std::size_t>(u)] == 4) {
            open[k] = open.back();
            open.pop_back();
        }
        ++degree[static_cast<std::size_t>(v)];
        open.push_back(v);
    }
    return tree;
}

}  // namespace chem
