// A walk over a bond list that asks for memory a few bonds ahead.
#pragma once

#include "molecule/Bond.h"
#include "platform/storage/Lists.h"

#include <array>

// Visits the first count bonds in list order. Each bond is first shown to
// ask, kBondsAhead bonds before visit gets it, so that what the visit will
// read at random can be fetched meanwhile; and each is looked up in the list
// once, which costs a search of the list's blocks.
inline constexpr long long kBondsAhead = 16;

template <class Ask, class Visit>
void EachBondAhead(const TList<Bond>& bonds, long long count, Ask ask, Visit visit)
{
    std::array<const Bond*, kBondsAhead> ahead{};
    for (long long i = 0; i < count + kBondsAhead; ++i) {
        // The bond visited now leaves its place to the bond asked for.
        const auto place = static_cast<std::size_t>(i % kBondsAhead);
        if (i >= kBondsAhead)
            visit(i - kBondsAhead, *ahead[place]);
        if (i < count) {
            ahead[place] = bonds[i];
            ask(*ahead[place]);
        }
    }
}
