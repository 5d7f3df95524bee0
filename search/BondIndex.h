// For each carbon, the bonds that name it, in list order, and how far the walk has tried them.
#pragma once

#include "molecule/Bond.h"
#include "platform/Lists.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

// The walk tries a carbon's bonds in list order and takes the first one not
// walked yet. Every bond before the carbon's cursor is walked, whichever visit
// of the carbon moved the cursor there, so all its visits share one cursor and
// each bond is stepped over at most twice in the whole search (once under each
// of its carbons).
class BondIndex {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // Indexes the first count bonds of the list; their positions are their
    // indexes in it.
    BondIndex(const TList<Bond>& bonds, std::int32_t count);

    // The dense id of a carbon, kNone when no indexed bond names it.
    std::uint32_t IdOf(std::int32_t carbon) const;
    // The position of the carbon's first bond not walked yet, after moving
    // its cursor there; kNone when all are walked.
    std::uint32_t NextUnwalked(std::uint32_t id);
    // Records that the walk took the bond at this position.
    void MarkWalked(std::uint32_t position) { walked_[position / 64] |= std::uint64_t{1} << (position % 64); }

private:
    bool IsWalked(std::uint32_t position) const { return (walked_[position / 64] >> (position % 64)) & 1; }

    // Carbons are numbered densely either through an offset (the usual case:
    // numbers in a span not much wider than the list) or through a map.
    bool dense_ = true;
    std::int64_t offset_ = 0;
    std::uint32_t span_ = 0;
    std::unordered_map<std::int32_t, std::uint32_t> ids_;

    std::vector<std::uint32_t> begin_;      // per carbon id, plus one at the end
    std::vector<std::uint32_t> cursor_;     // per carbon id: its next entry to try
    std::vector<std::uint32_t> positions_;  // bond positions, grouped by carbon
    std::vector<std::uint64_t> walked_;     // one bit a bond position
};
