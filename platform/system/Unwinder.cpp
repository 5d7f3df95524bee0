// The C library's link to the C++ unwinder, loaded at start.
#include "platform/system/Unwinder.h"

#include <execinfo.h>

void LoadUnwinder()
{
    // A backtrace goes through the same link, and keeps it once loaded.
    void* frame = nullptr;
    backtrace(&frame, 1);
}
