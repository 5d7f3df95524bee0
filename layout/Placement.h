// What the placement descent remembers during one build of the layout.
#pragma once

#include "layout/Atom.h"
#include "platform/storage/LargeBlocks.h"
#include "platform/storage/Lists.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A descent from a parent into a child can change nothing but the points of
// carbons, and what it does depends only on the slots, which are fixed, and
// on which carbons are placed. So a descent that placed nothing, started
// again while still nothing new is placed, would do the same nothing: it is
// skipped. That keeps repeated descents (a bond listed twice, the second
// pass) from multiplying. A descent entered again inside itself can only
// come from a ring, on which the descent would never end: it is not
// entered, so the ring is walked once round from each side.
//
// When the slots, taken as links between carbons, form no ring, one more
// rule holds: the placed carbons always hang together around carbon 1, so a
// descent from a carbon that has no point yet reaches only carbons without
// one, and can place none of them. It is skipped too.
//
// What is remembered of a descent is kept beside the parent's slot that
// names the child (the first, when two slots name it), in one array of four
// per carbon, so the descents of a million carbons cost no hashing; a
// descent into a carbon that no slot of the parent names is kept in a map.
// It takes one word: whether the descent is running, or the placement count
// at which it last placed nothing. The two need not be kept together: a
// descent is entered only when it did not place nothing at the count it
// starts from, so once it runs the count it remembered can never come back.
class PlacementMemo {
public:
    using Descent = std::uint32_t;
    static constexpr Descent kNeverIdle = 0;
    static constexpr Descent kRunning = ~Descent{0};
    // The descent that placed nothing at this count (below 2^32 - 2: a
    // carbon is placed once, and there are fewer than 2^31 of them).
    static Descent IdleAt(std::uint64_t placements) { return static_cast<Descent>(placements + 1); }

    // The record of the descent from parent into child; it stays where it
    // is for the whole build.
    Descent& Of(std::int32_t parent, std::int32_t child, const TList<Atom>& atoms)
    {
        if (parent >= 0 && parent < atoms.Count()) {
            const Atom& p = *atoms[parent];
            const std::int32_t neighbours[4] = {p.right, p.left, p.up, p.down};
            for (std::size_t slot = 0; slot < 4; ++slot) {
                if (neighbours[slot] != child)
                    continue;
                if (bySlot_.empty())
                    bySlot_.resize(4 * static_cast<std::size_t>(atoms.Count()), kNeverIdle);
                return bySlot_[4 * static_cast<std::size_t>(parent) + slot];
            }
        }
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(parent)) << 32) |
                                  static_cast<std::uint32_t>(child);
        return others_.try_emplace(key, kNeverIdle).first->second;
    }

    bool ringFree = false;
    std::uint64_t placements = 0;  // grows with every carbon placed

    // The frames of the descent, one a level: kept for both passes, as deep
    // as the deepest descent.
    struct Frame {
        std::int32_t parent;
        std::int32_t child;
        Descent* descent;
        std::uint64_t placementsAtStart;
        int nextSlot;  // 0 left, 1 right, 2 up, 3 down, 4 done
    };
    std::vector<Frame, LargeBlockAllocator<Frame>> frames;

private:
    std::vector<Descent, LargeBlockAllocator<Descent>> bySlot_;
    std::unordered_map<std::uint64_t, Descent> others_;
};
