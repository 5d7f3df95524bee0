// For each carbon, the bonds that name it, in list order, and how far the walk has tried them.
#pragma once

#include "molecule/Bond.h"
#include "platform/storage/Lists.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

// The walk tries a carbon's bonds in list order and takes the first one not
// walked yet. Every bond before the carbon's cursor is walked, whichever visit
// of the carbon moved the cursor there, so all its visits share one cursor and
// each bond is stepped over at most twice in the whole search (once under each
// of its carbons). An entry is the bond's position in the list and the carbon
// at its other end, so that a step never reads the bond's record: in a
// skeleton numbered at random, that read is a cache miss at every step. The
// index takes two words a bond under each of its carbons, a bit for which of
// them is the bond's first, and one word a carbon. The records are marked in
// one pass at the end.
class BondIndex {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // Indexes the first count bonds of the list; their positions are their
    // indexes in it. The list must outlive the index.
    BondIndex(const TList<Bond>& bonds, std::int32_t count);

    // The dense id of a carbon, kNone when no indexed bond names it. Inline:
    // the walk asks it a few times a step.
    std::uint32_t IdOf(std::int32_t carbon) const
    {
        if (!dense_)
            return MappedIdOf(carbon);
        const std::int64_t id = static_cast<std::int64_t>(carbon) - offset_;
        return id >= 0 && id < span_ ? static_cast<std::uint32_t>(id) : kNone;
    }

    // Takes the carbon's first bond not walked yet, in list order, records
    // it as walked (forward when the carbon is the bond's first) and gives
    // the carbon at its other end. Returns false when all are walked.
    bool TakeNext(std::uint32_t id, std::int32_t& other);
    // Asks the memory for the cursors of the carbons at the other ends of the
    // carbon's next bonds, and for the entries those cursors point to, which
    // the walk reads next: in a skeleton numbered at random each is a cache
    // miss.
    void Prefetch(std::uint32_t id) const;
    // Gives every walked bond its mark: 1 walked forward, 2 backward.
    void WriteMarks() const;

private:
    // An entry's top bit says it is the last of its carbon's.
    static constexpr std::uint32_t kLast = std::uint32_t{1} << 31;
    static constexpr std::uint32_t kDone = kNone;  // a cursor past the last entry

    std::uint32_t MappedIdOf(std::int32_t carbon) const;
    const Bond& BondAt(std::uint32_t position) const { return *bonds_[position]; }
    static bool Bit(const std::vector<std::uint64_t>& bits, std::uint32_t i) { return (bits[i / 64] >> (i % 64)) & 1; }
    static void SetBit(std::vector<std::uint64_t>& bits, std::uint32_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); }

    // Makes an array's words without writing them, for an array whose every
    // word is written before it is read: a million bonds' entries are
    // megabytes that would be cleared only to be written over.
    template <class T>
    struct UnclearedLargeBlocks : LargeBlockAllocator<T> {
        template <class U>
        struct rebind {
            using other = UnclearedLargeBlocks<U>;
        };
        UnclearedLargeBlocks() = default;
        template <class U>
        UnclearedLargeBlocks(const UnclearedLargeBlocks<U>&) noexcept
        {
        }
        template <class U>
        void construct(U* room) noexcept
        {
            ::new (static_cast<void*>(room)) U;
        }
    };

    const TList<Bond>& bonds_;
    // Carbons are numbered densely either through an offset (the usual case:
    // numbers in a span not much wider than the list) or through a map.
    bool dense_ = true;
    std::int64_t offset_ = 0;
    std::uint32_t span_ = 0;
    std::unordered_map<std::int32_t, std::uint32_t> ids_;

    std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> next_;     // per carbon id: the cursor
    struct Entry {
        std::uint32_t position;  // with kLast
        std::int32_t other;      // the carbon at the bond's other end
    };
    std::vector<Entry, UnclearedLargeBlocks<Entry>> entries_;  // grouped by carbon, in list order within each
    std::vector<std::uint64_t> fromFirst_;  // one bit an entry: made under the bond's first carbon
    std::vector<std::uint64_t> walked_;   // one bit a bond position
    std::vector<std::uint64_t> forward_;  // one bit a bond position: walked forward
};
