// Storage for a list's records: large blocks filled in list order.
#pragma once

#include "platform/storage/LargeBlocks.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// A list of a million bonds would otherwise make a million heap blocks, each
// with the allocator's header and rounding, and a million pointers to them:
// the records here lie side by side, in list order, in blocks that grow with
// the list, so a record costs its own size and is found from its index. A
// list only grows at its end and shrinks from it, so a record keeps its
// address for as long as it lives.
template <class T>
class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool() { ReleaseAll(); }

    std::size_t Count() const { return count_; }
    // Room for one more record at the end, not yet constructed; may raise
    // std::bad_alloc, and then nothing changed.
    void* Append()
    {
        if (blocks_.empty() || count_ == End(blocks_[current_])) {
            if (blocks_.empty() || current_ + 1 == blocks_.size())
                AddBlock();
            current_ = blocks_.size() == 1 ? 0 : current_ + 1;
        }
        const Block& block = blocks_[current_];
        return block.start + kSlotBytes * (count_++ - block.first);
    }
    // Takes back the room of the last record, which was destroyed. The block
    // after the last record's is kept for the next records, and any further
    // one let go: a walk that goes back and forth across a block's end does
    // not allocate each time.
    void RemoveLast() noexcept
    {
        --count_;
        if (current_ > 0 && count_ < blocks_[current_].first)
            --current_;
        while (blocks_.size() > current_ + 2) {
            ReleaseBlock(blocks_.back());
            blocks_.pop_back();
        }
    }
    // The room of the record at index, which must be below Count.
    void* At(std::size_t index) const
    {
        const Block* block = &blocks_[current_];
        if (index < block->first)
            block = std::upper_bound(blocks_.data(), block, index,
                                     [](std::size_t i, const Block& b) { return i < b.first; }) - 1;
        return block->start + kSlotBytes * (index - block->first);
    }
    // Calls f(room) for the room of every record from index first on, in
    // order: one block after the other, where At looks each one up.
    template <class Function>
    void ForEachFrom(std::size_t first, Function&& f) const
    {
        if (first >= count_)
            return;
        const Block* block = std::upper_bound(blocks_.data(), blocks_.data() + current_ + 1, first,
                                              [](std::size_t i, const Block& b) { return i < b.first; }) - 1;
        for (std::size_t index = first; index < count_; ++block) {
            const std::size_t end = std::min(End(*block), count_);
            for (std::byte* room = block->start + kSlotBytes * (index - block->first); index < end; ++index, room += kSlotBytes)
                f(static_cast<void*>(room));
        }
    }
    // Lets go of every block; the records in them must be destroyed already.
    void ReleaseAll() noexcept
    {
        for (const Block& block : blocks_)
            ReleaseBlock(block);
        blocks_.clear();
        blocks_.shrink_to_fit();
        count_ = current_ = 0;
        nextBlockSlots_ = 16;
    }
    // The next block holds at least this many records more than there is
    // room for now.
    void ExpectMore(std::size_t records)
    {
        std::size_t room = 0;
        for (std::size_t b = current_; b < blocks_.size(); ++b)
            room += End(blocks_[b]) - std::max(count_, blocks_[b].first);
        if (records > room)
            nextBlockSlots_ = std::clamp(records - room, nextBlockSlots_, kMostSlots);
    }

private:
    static constexpr std::size_t kSlotBytes = (sizeof(T) + alignof(T) - 1) / alignof(T) * alignof(T);
    static constexpr std::size_t kMostSlots = std::size_t{1} << 20;

    struct Block;
    static std::size_t End(const Block& block) { return block.first + block.capacity; }
    void AddBlock()
    {
        blocks_.reserve(blocks_.size() + 1);
        const std::size_t capacity = nextBlockSlots_;
        const std::size_t first = blocks_.empty() ? 0 : End(blocks_.back());
        // Operator new's alignment serves any record a list holds.
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        blocks_.push_back(Block{static_cast<std::byte*>(AllocateLargeBlock(kSlotBytes * capacity)), first, capacity});
        nextBlockSlots_ = std::min(2 * capacity, kMostSlots);
    }
    static void ReleaseBlock(const Block& block) noexcept { ReleaseLargeBlock(block.start, kSlotBytes * block.capacity); }

    struct Block {
        std::byte* start;
        std::size_t first;  // the index of its first record
        std::size_t capacity;  // in records
    };
    std::vector<Block> blocks_;  // in list order
    std::size_t count_ = 0;
    std::size_t current_ = 0;  // the block of the next record
    std::size_t nextBlockSlots_ = 16;
};
