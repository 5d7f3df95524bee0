// Memory for the program's large arrays, in huge pages where the system has them.
#pragma once

#include <cstddef>
#include <new>
#include <string>

// A block of at least kLargeBlockBytes comes straight from the system,
// aligned to 2 MiB and marked for transparent huge pages: a million-bond
// skeleton fills arrays of tens of megabytes, and with 4 KiB pages each page
// is one fault the first time it is written and one more entry in the address
// cache when it is read at random, as the branch walk does. Smaller blocks,
// and every block in a sanitized build (whose allocator must see them), come
// from operator new. Raises std::bad_alloc when the system refuses.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;
void* AllocateLargeBlock(std::size_t bytes);
// Releases a block of AllocateLargeBlock, given the same size.
void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept;

// Reserves room for bytes characters in a text and, when that is a large
// block, asks for huge pages under it before any of it is written: a line of
// a million pairs is 15 MB.
void ReserveLargeText(std::string& text, std::size_t bytes);

// The allocator of standard containers that hold large arrays.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLargeBlock(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { ReleaseLargeBlock(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept
    {
        return true;
    }
};
