// What the placement descent remembers during one build of the layout.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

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
class PlacementMemo {
public:
    static std::uint64_t Key(std::int32_t parent, std::int32_t child)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(parent)) << 32) |
               static_cast<std::uint32_t>(child);
    }

    bool ringFree = false;
    std::uint64_t placements = 0;  // grows with every carbon placed
    std::unordered_set<std::uint64_t> running;
    std::unordered_map<std::uint64_t, std::uint64_t> idleAt;  // descents that placed nothing, by placement count
};
