// The arena's blocks.
#include "platform/storage/Arena.h"
#include "platform/storage/LargeBlocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;
}

void Arena::Reserve(std::size_t bytes)
{
    if (blocks_.empty() || blocks_.back().bytes - used_ < bytes)
        nextBlockBytes_ = std::max(nextBlockBytes_, bytes);
}

void* Arena::Allocate(std::size_t bytes, std::size_t alignment)
{
    // Blocks start at operator new's alignment or on a page.
    const std::size_t padding = blocks_.empty() ? 0 : (alignment - used_ % alignment) % alignment;
    char* at;
    if (!blocks_.empty() && blocks_.back().bytes - used_ >= bytes + padding) {
        at = blocks_.back().start + used_ + padding;
        used_ += padding + bytes;
    } else if (bytes > nextBlockBytes_ / 2 && bytes > kLargestBlock / 2) {
        // A long piece alone: the last block keeps its room.
        const bool first = blocks_.empty();
        at = AddBlock(bytes, true);
        if (first)
            used_ = bytes;
    } else {
        at = AddBlock(std::max(nextBlockBytes_, bytes), false);
        used_ = bytes;
        nextBlockBytes_ = std::min(2 * nextBlockBytes_, kLargestBlock);
    }
    stored_ += bytes;
    return at;
}

std::string_view Arena::Store(std::string_view text)
{
    // An empty text needs no room, but still a place: the C library's
    // memory functions take no null pointer, even for no bytes.
    if (text.empty())
        return std::string_view("", 0);
    char* at = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
}

char* Arena::AddBlock(std::size_t bytes, bool keepLast)
{
    blocks_.reserve(blocks_.size() + 1);
    Block block{static_cast<char*>(AllocateLargeBlock(bytes)), bytes};
    if (keepLast && !blocks_.empty())
        blocks_.insert(blocks_.end() - 1, block);
    else
        blocks_.push_back(block);
    return block.start;
}

void Arena::Clear() noexcept
{
    for (const Block& block : blocks_)
        ReleaseLargeBlock(block.start, block.bytes);
    blocks_.clear();
    blocks_.shrink_to_fit();
    used_ = stored_ = unused_ = 0;
    nextBlockBytes_ = 4096;
}

void Arena::Swap(Arena& other) noexcept
{
    blocks_.swap(other.blocks_);
    std::swap(used_, other.used_);
    std::swap(nextBlockBytes_, other.nextBlockBytes_);
    std::swap(stored_, other.stored_);
    std::swap(unused_, other.unused_);
}
