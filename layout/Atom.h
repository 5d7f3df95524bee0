// The grid record of one carbon.
#pragma once

#include <cstdint>

// The coordinate value that marks a carbon as not placed.
constexpr std::int32_t kUnplaced = 1000;

struct Atom {
    std::int32_t x = kUnplaced;
    std::int32_t y = kUnplaced;
    std::int32_t right = 0;  // neighbour slots: carbon numbers, 0 = empty
    std::int32_t left = 0;
    std::int32_t up = 0;
    std::int32_t down = 0;
    std::uint8_t visited = 0;  // mark of the tree walk
    // Whether placement gave this carbon its point. The coordinates alone
    // cannot tell once a real point reaches 1000.
    bool placed = false;
};
