// One bond of the bond text.
#pragma once

#include <cstdint>

struct Bond {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t mark = 0;  // 0 not walked, 1 walked forward, 2 walked backward
};
