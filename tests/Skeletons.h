// Generated skeletons for tests and benchmarks: chains and random trees.
#pragma once

#include "molecule/Bond.h"

#include <cstdint>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

// Bonds 1-2, 2-3, ..., n-(n+1).
inline std::vector<Bond> ChainBonds(int n)
{
    std::vector<Bond> bonds;
    bonds.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        bonds.push_back(Bond{i, i + 1, 0});
    return bonds;
}

// A random tree on carbons 1..n: each carbon from 2 on hangs under an
// earlier one, written parent first; the bonds come in random order.
inline std::vector<Bond> RandomTreeBonds(int n, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<Bond> bonds;
    bonds.reserve(static_cast<std::size_t>(n));
    for (int child = 2; child <= n; ++child)
        bonds.push_back(Bond{static_cast<int>(1 + random() % static_cast<std::uint32_t>(child - 1)), child, 0});
    std::shuffle(bonds.begin(), bonds.end(), random);
    return bonds;
}

inline std::string BondText(const std::vector<Bond>& bonds)
{
    std::string text;
    for (const Bond& b : bonds)
        text += std::to_string(b.first) + " " + std::to_string(b.second) + "\n";
    return text;
}
