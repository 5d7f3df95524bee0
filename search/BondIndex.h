// For each carbon, the positions of the bonds that name it, in list order,
// with the walked ones skipped in amortised constant time.
#pragma once

#include "molecule/Bond.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class BondIndex {
public:
    // Indexes the given bonds (their positions are the vector's indexes).
    explicit BondIndex(const std::vector<Bond*>& bonds);

    // The range of entries of a carbon: [Begin, End). A carbon no bond names
    // has an empty range.
    struct Range {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    Range EntriesOf(std::int32_t carbon) const;

    // The first entry at or after the given one whose bond is not walked yet.
    std::uint32_t FirstUnwalked(std::uint32_t entry);
    std::uint32_t PositionAt(std::uint32_t entry) const { return positions_[entry]; }
    // Forgets the entries of a bond once it is walked.
    void MarkWalked(std::uint32_t position);

private:
    std::uint32_t IdOf(std::int32_t carbon) const;

    // Carbons are numbered densely either through an offset (the usual case:
    // numbers in a span not much wider than the list) or through a map.
    bool dense_ = true;
    std::int64_t offset_ = 0;
    std::uint32_t span_ = 0;
    std::unordered_map<std::int32_t, std::uint32_t> ids_;

    std::vector<std::uint32_t> begin_;          // per carbon id, plus one at the end
    std::vector<std::uint32_t> positions_;      // bond positions, grouped by carbon
    std::vector<std::uint32_t> entryOfFirst_;   // per bond: its entry under its first carbon
    std::vector<std::uint32_t> entryOfSecond_;  // per bond: under its second (same for a self-bond)
    std::vector<std::uint32_t> nextUnwalked_;   // skip links, with path compression
};
