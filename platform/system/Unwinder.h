// The C library's own link to the C++ unwinder.
#pragma once

// Loads it now. A C++ exception that crosses a function of the C library
// (std::call_once runs its function inside pthread_once) is carried on
// through that link, which the C library loads the first time one does; under
// a memory limit the load can fail, and the C library then aborts the
// process instead of letting the exception (std::bad_alloc, most often)
// reach its handler. Loaded while there is room, it stays for the whole run.
void LoadUnwinder();
