// What the engine's tests share: the files of tests/data/chem, and a
// skeleton printed the way the failure messages show it.
#pragma once

#include "chem/Molecule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace chem {

inline std::string DataPath(const std::string& name)
{
    return std::string(VERZANEUR_CHEM_DATA) + "/" + name;
}

inline std::string DataFile(const std::string& name)
{
    std::ifstream in(DataPath(name), std::ios::binary);
    EXPECT_TRUE(in) << DataPath(name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool operator==(const Skeleton& a, const Skeleton& b)
{
    return a.carbons == b.carbons && a.bonds == b.bonds;
}

inline void PrintTo(const Skeleton& skeleton, std::ostream* out)
{
    *out << skeleton.carbons << " carbons:";
    for (const auto& [a, b] : skeleton.bonds)
        *out << ' ' << a << '-' << b;
}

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

}  // namespace chem
