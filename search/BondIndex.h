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
// of its carbons). An entry holds what the walk needs of its bond, so a step
// reads the carbon's range and its entries and no bond record: the records are
// marked in one pass at the end.
class BondIndex {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // Indexes the first count bonds of the list; their positions are their
    // indexes in it.
    BondIndex(const TList<Bond>& bonds, std::int32_t count);

    // The dense id of a carbon, kNone when no indexed bond names it.
    std::uint32_t IdOf(std::int32_t carbon) const;

    // Takes the carbon's first bond not walked yet, in list order, records
    // it as walked (forward when the carbon is the bond's first) and gives
    // the carbon at its other end. Returns false when all are walked.
    bool TakeNext(std::uint32_t id, std::int32_t& other);
    // Asks the memory for the ranges of the carbon's neighbours, which the
    // walk reads next: in a skeleton numbered at random each is a cache miss.
    void Prefetch(std::uint32_t id) const;
    // Gives every walked bond its mark: 1 walked forward, 2 backward.
    void WriteMarks(const TList<Bond>& bonds) const;

private:
    static constexpr std::uint32_t kForward = std::uint32_t{1} << 31;
    // A bond seen from one of its carbons.
    struct Entry {
        std::uint32_t position;  // in the list; the top bit says forward
        std::int32_t other;      // the carbon at its other end
    };

    static bool Bit(const std::vector<std::uint64_t>& bits, std::uint32_t i) { return (bits[i / 64] >> (i % 64)) & 1; }
    static void SetBit(std::vector<std::uint64_t>& bits, std::uint32_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); }

    // Carbons are numbered densely either through an offset (the usual case:
    // numbers in a span not much wider than the list) or through a map.
    bool dense_ = true;
    std::int64_t offset_ = 0;
    std::uint32_t span_ = 0;
    std::unordered_map<std::int32_t, std::uint32_t> ids_;

    struct Range {
        std::uint32_t next;  // the cursor: the next entry to try
        std::uint32_t end;
    };
    std::vector<Range, LargeBlockAllocator<Range>> ranges_;  // per carbon id
    std::vector<Entry, LargeBlockAllocator<Entry>> entries_;  // grouped by carbon, in list order within each
    std::vector<std::uint64_t> walked_;   // one bit a bond position
    std::vector<std::uint64_t> forward_;  // one bit a bond position: walked forward
};
