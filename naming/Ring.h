// Numbering a ring: every atom may be C1 and both directions count. Every
// numbering is ranked at once, as the rotations of the ring's sequence of
// substituent counts, then of its sequence of branch classes.
#pragma once

#include "naming/ChainChoice.h"
#include "naming/Skeleton.h"

#include <cstdint>
#include <span>
#include <vector>

namespace naming {

struct RingNumbering {
    std::uint32_t start = 0;  // index in the ring of C1
    bool backward = false;
    bool operator==(const RingNumbering&) const = default;
};

struct RingChoice {
    // The numberings with the lowest locant set, one for each name they give.
    std::vector<RingNumbering> distinct;
    // Another numbering giving the same name as distinct[k], when there is one.
    std::vector<RingNumbering> sameName;
    std::vector<bool> hasSameName;
    // The best numbering with a higher locant set, when there is one.
    bool hasRunnerUp = false;
    RingNumbering runnerUp;
};

RingChoice ChooseRingNumbering(const Rooted& tree, std::span<const std::uint32_t> ring);
Chain NumberRing(const Rooted& tree, std::span<const std::uint32_t> ring, const RingNumbering& numbering);

}  // namespace naming
