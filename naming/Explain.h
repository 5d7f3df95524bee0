// The reasons given beside a name, in French and English: the principal
// chain or ring in the user's carbon numbers, and the rule that chose it and
// its numbering, with the figures compared.
#pragma once

#include "naming/Terms.h"

#include <cstdint>
#include <vector>

namespace naming {

// What a rule compares between two numbered chains or rings.
struct Evaluation {
    std::uint32_t substituents = 0;
    std::vector<std::uint32_t> locants;   // in increasing order
    std::vector<std::uint32_t> citation;  // in order of citation
    Text name;
};

// The rule that ends a comparison, from the most substituents (2) to the
// name in alphanumerical order (5); 6 when both give the same name; 1 when
// there was nothing to compare with.
enum class Decided { OnlyOne = 1, Substituents = 2, LocantSet = 3, CitationOrder = 4, Alphanumerical = 5, SameName = 6 };

struct Facts {
    bool ring = false;
    std::uint32_t length = 0;             // carbons of the principal chain or ring
    std::vector<std::uint32_t> labels;    // its carbons, C1 first, in the user's numbers
    // Acyclic: how the chain was chosen among the others of the same length.
    std::uint64_t longestChains = 0;
    Decided chain = Decided::OnlyOne;
    Evaluation chosen, otherChain;
    bool chainSameName = false;  // another chain gives the same name
    // How it was numbered against the best other numbering.
    Decided numbering = Decided::OnlyOne;
    Evaluation otherNumbering;
    bool numberingSameName = false;
};

std::vector<Text> Explain(const Facts& facts);

// Whichever rule first tells the two apart.
Decided Compare(const Evaluation& a, const Evaluation& b);
// Whether a wins over b by that rule.
bool Lower(const Evaluation& a, const Evaluation& b);

}  // namespace naming
