// A real allocation failure on demand: the test program's operator new fails
// once, for the first request of at least the given size after it is armed,
// or after letting that many such requests through.
#pragma once

#include <cstddef>

void FailNextAllocationOfAtLeast(std::size_t bytes, int letThrough = 0);
// Whether the armed failure has happened (it disarms itself then).
bool AllocationFailed();
