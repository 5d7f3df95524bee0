// Generated skeletons for tests and benchmarks: chains and random trees.
#pragma once

#include "app/Carbone.h"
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

// A random tree on carbons 1..n in which no carbon has more than four
// neighbours, so that every bond gets a slot in the layout.
inline std::vector<Bond> RandomSlotTreeBonds(int n, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<Bond> bonds;
    std::vector<int> open{1};  // carbons that can take one more neighbour
    std::vector<int> degree(static_cast<std::size_t>(n) + 1, 0);
    for (int child = 2; child <= n; ++child) {
        const std::size_t pick = random() % open.size();
        const int parent = open[pick];
        bonds.push_back(Bond{parent, child, 0});
        if (++degree[static_cast<std::size_t>(parent)] == (parent == 1 ? 4 : 3)) {
            open[pick] = open.back();
            open.pop_back();
        }
        open.push_back(child);
    }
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

// Puts bonds straight into the window's state, as a load that showed no box
// leaves it, without pasting them into the memo first.
inline void PutBonds(TCarboneForm& form, const std::vector<Bond>& bonds, std::int32_t carbons)
{
    form.Bonds = std::make_unique<TList<Bond>>();
    for (const Bond& b : bonds)
        form.Bonds->AddNew(b);
    form.Nl = static_cast<std::int32_t>(bonds.size());
    form.Nc = carbons;
}
