// Blocks filled one piece after another: where a memo's characters and a
// search's branches lie.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// A million lines or branches stored one by one would make a million heap
// blocks, each with the allocator's header and rounding; here they are laid
// side by side in blocks that double up to 4 MiB (in huge pages, see
// LargeBlocks.h), and a long piece gets a block of its own. Pieces are never
// moved or freed one by one: the owner counts what it no longer uses and
// copies the rest into a fresh arena when that is the larger part, or clears
// the arena with the last of them.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() { Clear(); }

    // Makes the next block hold at least this many bytes.
    void Reserve(std::size_t bytes);
    // Room for bytes at an alignment of at most 16. May raise std::bad_alloc,
    // and then takes nothing.
    void* Allocate(std::size_t bytes, std::size_t alignment);
    // Copies the text in and returns where it lies now. May raise
    // std::bad_alloc, and then stores nothing.
    std::string_view Store(std::string_view text);
    // Counts bytes of stored pieces that are no longer used.
    void Forget(std::size_t bytes) { unused_ += bytes; }
    std::size_t StoredBytes() const { return stored_; }
    std::size_t UnusedBytes() const { return unused_; }
    void Clear() noexcept;
    void Swap(Arena& other) noexcept;

private:
    struct Block {
        char* start;
        std::size_t bytes;
    };
    char* AddBlock(std::size_t bytes, bool keepLast);

    std::vector<Block> blocks_;
    std::size_t used_ = 0;  // bytes of the last block handed out
    std::size_t nextBlockBytes_ = 4096;
    std::size_t stored_ = 0;
    std::size_t unused_ = 0;
};
