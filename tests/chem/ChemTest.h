// What the engine's tests share: the files of tests/data/chem, and a
// skeleton printed the way the failure messages show it.
#pragma once

#include "chem/Molecule.h"
#include "tests/chem/Shapes.h"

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

}  // namespace chem
