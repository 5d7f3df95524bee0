// The test program's operator new, with one failure on demand.
#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_failAtLeast{0};  // 0: not armed
std::atomic<int> g_toLetThrough{0};           // requests of that size still to serve
std::atomic<bool> g_failed{false};

void* Allocate(std::size_t bytes)
{
    std::size_t armed = g_failAtLeast.load(std::memory_order_relaxed);
    if (armed != 0 && bytes >= armed && g_toLetThrough.fetch_sub(1) <= 0 &&
        g_failAtLeast.compare_exchange_strong(armed, 0)) {
        g_failed = true;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
        return block;
    throw std::bad_alloc();
}

}  // namespace

void FailNextAllocationOfAtLeast(std::size_t bytes, int letThrough)
{
    g_failed = false;
    g_toLetThrough = letThrough;
    g_failAtLeast = bytes;
}

bool AllocationFailed()
{
    return g_failed;
}

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
// The nothrow forms too, so that every block this program frees came from
// malloc (the sanitizers check that an allocation and its release match).
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
