// Loaded before the C library (LD_PRELOAD) into verzaneur-cli by
// tools/check-memory-limits.sh: the thread creation VERZANEUR_FAIL_THREAD
// names (1 for the first) fails as it does when the address space has no
// room for the thread's stack, and with VERZANEUR_FAIL_THREADS_AFTER set,
// every one after it too.
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>

namespace {

std::atomic<long> g_created{0};

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    const long count = ++g_created;
    if (const char* failing = std::getenv("VERZANEUR_FAIL_THREAD")) {
        const long first = std::atol(failing);
        if (count == first || (count > first && std::getenv("VERZANEUR_FAIL_THREADS_AFTER")))
            return EAGAIN;
    }
    return create(thread, attributes, start, argument);
}
