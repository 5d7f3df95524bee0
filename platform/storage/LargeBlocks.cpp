// Large blocks from the system, aligned for huge pages.
#include "platform/storage/LargeBlocks.h"

#include <cstdint>
#include <sys/mman.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFromTheSystem = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kFromTheSystem = false;
#else
constexpr bool kFromTheSystem = true;
#endif
#else
constexpr bool kFromTheSystem = true;
#endif

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

bool FromTheSystem(std::size_t bytes) { return kFromTheSystem && bytes >= kLargeBlockBytes; }

}  // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    if (!FromTheSystem(bytes))
        return ::operator new(bytes);
    if (bytes > SIZE_MAX - 2 * kHugePage)
        throw std::bad_alloc();
    // Map a huge page more than needed and keep its aligned middle.
    const std::size_t size = RoundUp(bytes);
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + kHugePage - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Advice only: without it the pages are small. The part of the last
    // huge page past the block stays in small pages, since a huge page is
    // taken whole the first time any of it is written.
    if (const std::size_t whole = bytes / kHugePage * kHugePage; whole > 0)
        madvise(block, whole, MADV_HUGEPAGE);
    return block;
}

void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept
{
    if (!FromTheSystem(bytes)) {
        ::operator delete(block);
        return;
    }
    munmap(block, RoundUp(bytes));
}

void ReserveLargeText(std::string& text, std::size_t bytes)
{
    if (bytes <= text.capacity())
        return;
    text.reserve(bytes);
    if (!FromTheSystem(bytes))
        return;
    // The whole huge pages inside the text's block, which the allocator
    // mapped for it alone and which nothing has written yet past the text.
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data()) + text.size();
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(text.data()) + text.capacity();
    const std::uintptr_t first = (begin + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t last = end / kHugePage * kHugePage;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
