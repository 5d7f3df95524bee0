// One walked bond of a branch path.
#pragma once

#include <cstdint>

struct PathStep {
    std::int32_t from = 0;
    std::int32_t to = 0;
};
