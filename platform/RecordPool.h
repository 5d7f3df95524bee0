// Storage for a list's records: large blocks cut into slots, with freed slots reused.
#pragma once

#include "platform/LargeBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

// A list of a million bonds would otherwise make a million heap blocks, each
// with the allocator's header and rounding: the records here lie side by side
// in blocks that grow with the list, so a record costs its own size and a
// load or a walk makes a handful of allocations. A record keeps its address
// for as long as it lives. A freed slot holds the link to the next free one,
// so freeing never allocates and cannot fail.
template <class T>
class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool() { ReleaseAll(); }

    // Room for one record, not yet constructed; may raise std::bad_alloc.
    void* Allocate()
    {
        if (freeSlot_) {
            void* slot = freeSlot_;
            std::memcpy(&freeSlot_, slot, sizeof freeSlot_);
            return slot;
        }
        if (used_ == blockSlots_)
            AddBlock();
        return blocks_.back().start + kSlotBytes * used_++;
    }
    // Takes back the room of a record that was destroyed.
    void Release(void* slot) noexcept
    {
        std::memcpy(slot, &freeSlot_, sizeof freeSlot_);
        freeSlot_ = static_cast<std::byte*>(slot);
    }
    // Lets go of every block; the records in them must be destroyed already.
    void ReleaseAll() noexcept
    {
        for (const Block& block : blocks_)
            ReleaseLargeBlock(block.start, block.bytes);
        blocks_.clear();
        blocks_.shrink_to_fit();
        blockSlots_ = used_ = 0;
        freeSlot_ = nullptr;
    }
    // The next block holds at least this many records.
    void ExpectMore(std::size_t records) { nextBlockSlots_ = std::clamp(records, nextBlockSlots_, kMostSlots); }

private:
    // A slot fits the record or the free link, at the record's alignment.
    static constexpr std::size_t kSlotBytes =
        (std::max(sizeof(T), sizeof(std::byte*)) + alignof(T) - 1) / alignof(T) * alignof(T);
    static constexpr std::size_t kMostSlots = std::size_t{1} << 20;

    void AddBlock()
    {
        blocks_.reserve(blocks_.size() + 1);
        const std::size_t count = nextBlockSlots_;
        // Operator new's alignment serves any record a list holds.
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        const std::size_t bytes = kSlotBytes * count;
        blocks_.push_back(Block{static_cast<std::byte*>(AllocateLargeBlock(bytes)), bytes});
        blockSlots_ = count;
        used_ = 0;
        nextBlockSlots_ = std::min(2 * count, kMostSlots);
    }

    struct Block {
        std::byte* start;
        std::size_t bytes;
    };
    std::vector<Block> blocks_;
    std::size_t blockSlots_ = 0;  // of the last block
    std::size_t used_ = 0;        // slots of the last block handed out
    std::size_t nextBlockSlots_ = 16;
    std::byte* freeSlot_ = nullptr;
};
