// A real allocation failure on demand: the test program's operator new fails
// once, for the first request of at least the given size after it is armed.
#pragma once

#include <cstddef>

void FailNextAllocationOfAtLeast(std::size_t bytes);
// Whether the armed failure has happened (it disarms itself then).
bool AllocationFailed();
