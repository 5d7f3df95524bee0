// IUPAC numerical terms and the words built on them, in English and French.
#pragma once

#include <cstdint>
#include <string>

namespace naming {

// The same word in both languages; French differs only by its accents.
struct Text {
    std::string en;
    std::string fr;

    Text& operator+=(const Text& other)
    {
        en += other.en;
        fr += other.fr;
        return *this;
    }
    Text& operator+=(const std::string& both)
    {
        en += both;
        fr += both;
        return *this;
    }
};

// No IUPAC numerical term exists past this one.
inline constexpr std::uint32_t kLargestTerm = 9999;

// The numerical term of n (3 <= n <= 9999) as composed for a multiplying
// prefix or a chain: "tri", "undeca", "henicosa", "dotriacontahecta".
Text NumericalTerm(std::uint32_t n);

// The stem of the unbranched alkane of n carbons (1 <= n <= 9999), before
// "ane" or "yl": "meth", "but", "undec", "henicos".
Text AlkaneStem(std::uint32_t n);

// The multiplying prefix of simple prefixes, "" for 1: "di", "tri", "tétra".
Text SimpleMultiplier(std::uint32_t count);

// The multiplying prefix of compound prefixes, "" for 1: "bis", "tris",
// "tetrakis", "pentakis".
Text CompoundMultiplier(std::uint32_t count);

// Whether an unbranched alkyl prefix of n carbons starts as a multiplying
// prefix would ("decyl", "tridecyl", "docosyl"), so that multiplying it needs
// parentheses: tri(decyl) is three decyls, tridecyl is one.
bool StemReadsAsMultiplied(std::uint32_t n);

}  // namespace naming
