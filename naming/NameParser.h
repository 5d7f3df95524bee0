// From a typed name to its carbon skeleton: the English and French names of
// acyclic alkanes and of cycloalkanes with acyclic substituents, preferred or
// not, into a bond list; and, for a name that is not the preferred one, the
// preferred name and the first rule the typed name broke.
#pragma once

#include "naming/Namer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The skeleton of a name, or why the name cannot be read.
//
// Numbering: the principal chain or ring of the name as typed is carbons 1
// to n, in the name's own numbering (carbon 1 is the name's C1). The
// substituents follow in order of their locants (equal locants in order of
// citation), each numbered whole before the next: its own chain or ring in
// its own numbering, then its own substituents the same way.
//
// Bonds, in that order: the principal chain's (1-2, 2-3, …, and a ring
// closed by the bond from carbon n to carbon 1), then for each substituent
// the bond that attaches it (the carbon it is on, then its free-valence
// carbon), its own chain's bonds, and those of its own substituents.
struct ParsedName {
    bool read = false;
    std::uint32_t carbons = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bonds;
    std::string french;   // why the name was not read, pointing at the place
    std::string english;
};

ParsedName ParseName(std::string_view utf8);

// A name read, with what the namer says of its skeleton.
struct NameReading {
    ParsedName parsed;
    SkeletonName name;       // the preferred name of the skeleton built, with its reasons
    bool preferred = false;  // the typed name is that name, but for case, accents, spaces and hyphens
    // When it is not: the first rule the typed name broke, as "chaîne
    // principale plus longue : 6 carbones", and the remark shown beside it,
    // "Nom préféré : 3-méthylpentane (chaîne principale plus longue : 5 carbones)".
    std::string frenchRule, englishRule;
    std::string frenchRemark, englishRemark;
};

NameReading ReadName(std::string_view utf8);
