// Substituent prefixes, their alphanumerical order and the assembly of a
// name from its prefixes: multiplying prefixes, enclosing marks, locants.
#pragma once

#include "naming/Terms.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace naming {

// What alphanumerical order reads of a name: its Roman letters first, then
// its italic ones ("tert"), then its locants in order of appearance.
struct SortKey {
    std::string roman;
    std::string italic;
    std::vector<std::uint32_t> locants;
};
SortKey SortKeyOf(const std::string& english);
// Negative when a comes first; the texts decide what the keys leave equal.
int CompareAlphanumerical(const SortKey& a, const SortKey& b);

struct Prefix {
    enum class Kind {
        Plain,     // methyl, decyl: multiplied by di, tri
        Locanted,  // propan-2-yl: enclosed, multiplied by di(…)
        Tert,      // tert-butyl: multiplied by di-, never enclosed
        Compound,  // 2-methylbutyl: enclosed, multiplied by bis(…)
    };
    Text text;
    SortKey key;
    Kind kind = Kind::Plain;
    std::uint32_t depth = 0;  // enclosing marks nested inside the prefix
    bool multipliedInParentheses = false;  // di(decyl)
};

int ComparePrefixes(const Prefix& a, const Prefix& b);

// The prefix part of a name: each class once, in alphanumerical order, with
// its locants (unless citeLocants is false) and its multiplying prefix.
// Fails when one prefix is repeated more than 9,999 times.
struct PrefixPart {
    Text text;
    std::uint32_t depth = 0;
};
bool AssemblePrefixes(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& substituents,
                      const std::vector<const Prefix*>& prefixOf, bool citeLocants, PrefixPart& part,
                      Text& failure);

// The locants of the substituents in their order of citation in the name.
std::vector<std::uint32_t> CitationOrder(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& substituents,
                                         const std::vector<const Prefix*>& prefixOf);

}  // namespace naming
