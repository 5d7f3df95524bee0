// A typed name as read: its parent chain or ring, and the prefixes cited on
// it, each a chain or ring of its own with its prefixes. The reader builds
// it, the bonds are written from it, and the remark on a name that is not
// the preferred one compares two of them.
#pragma once

#include "naming/NameLexicon.h"
#include "naming/NameParser.h"
#include "naming/Terms.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace naming {

// A name may build at most this many carbons: a short name can multiply
// its prefixes (tetrakis of tetrakis …) past anything a skeleton is loaded for.
inline constexpr std::uint32_t kMostCarbonsRead = 1000000;

// How the word of a chain was written, when not systematically.
enum class Spelling : std::uint8_t {
    Systematic,
    Normal,     // n-butyl, n-hexane
    OlderTerm,  // eicosane, heneicosane, hendecane
    Retained,   // isopropyl … isohexyl, isobutane … isohexane: dropped in 2013
    Tert,       // tert-butyl written t-butyl, tertiobutyl …
};

// One prefix as cited: "2,3-dimethyl", "4-(propan-2-yl)", "bis(2-methylpropyl)".
// Places are indices in the folded text.
struct ParsedGroup {
    std::vector<std::uint32_t> locants;   // as typed; empty when none is given
    std::vector<std::uint32_t> locantAt;  // where each was typed
    std::uint32_t multiplier = 1;
    bool compound = false;   // bis, tris, tetrakis
    bool enclosed = false;   // the prefix is between marks
    bool implicit = false;   // part of a retained word: isobutane's methyl
    std::uint32_t node = 0;
    std::uint32_t begin = 0;        // its first locant, or its prefix
    std::uint32_t prefixBegin = 0;  // its multiplying prefix, or its prefix
    std::uint32_t multiplierEnd = 0;
    std::uint32_t innerBegin = 0;   // the prefix itself, inside its marks
    std::uint32_t innerEnd = 0;
};

struct ParsedNode {
    bool ring = false;
    std::uint32_t length = 0;
    std::uint32_t attach = 0;  // the free valence's locant; 0 for the parent of the name
    std::uint32_t attachAt = 0;
    Spelling spelling = Spelling::Systematic;
    bool fixed = false;  // a retained word, which takes no substituent
    // "tridecyl" is one chain of 13 carbons, or three of 10 where its locants say so.
    std::uint32_t splitCount = 0, splitLength = 0, splitLetters = 0;
    std::uint32_t wordBegin = 0, wordEnd = 0;
    std::vector<ParsedGroup> groups;
    // Every substituent once, as (locant, node), by locant and then in
    // order of citation.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> instances;
    std::uint32_t carbons = 0;  // with its substituents; past kMostCarbonsRead means too many
    std::uint32_t rings = 0;    // with its substituents, at most 2
};

struct NameTree {
    std::string typed;
    FoldedName folded;
    std::vector<ParsedNode> nodes;  // each after the nodes of its substituents
    std::uint32_t root = 0;
    std::vector<std::uint32_t> frenchEndings;  // where an "e" of "-yle" was read

    // The text as typed between two folded places, without outer spaces.
    std::string Typed(std::uint32_t begin, std::uint32_t end) const;
    // The character position (from 1) of a folded place.
    std::uint32_t Position(std::uint32_t at) const;
};

// Reads a name into its tree, or says why it cannot.
bool ParseTree(std::string_view utf8, NameTree& tree, Text& failure);

// The bonds of the tree below root, numbered as the name reads: the root's
// chain or ring first, from its C1, then each substituent in order of its
// locant, each with the carbons of its own substituents before the next.
void WriteBonds(const std::vector<ParsedNode>& nodes, const ParsedNode& root, std::uint32_t& carbons,
                std::vector<std::pair<std::uint32_t, std::uint32_t>>& bonds);

// Reads a name and writes its bonds into parsed, or its refusal.
bool ParseInto(std::string_view utf8, NameTree& tree, ParsedName& parsed);

}  // namespace naming
