// The memo's text blocks.
#include "platform/TextArena.h"
#include "platform/LargeBlocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;
}

void TextArena::Reserve(std::size_t bytes)
{
    if (blocks_.empty() || blocks_.back().bytes - used_ < bytes)
        nextBlockBytes_ = std::max(nextBlockBytes_, bytes);
}

std::string_view TextArena::Store(std::string_view text)
{
    // An empty text needs no room, but still a place: the C library's
    // memory functions take no null pointer, even for no bytes.
    if (text.empty())
        return std::string_view("", 0);
    char* at;
    if (!blocks_.empty() && blocks_.back().bytes - used_ >= text.size()) {
        at = blocks_.back().start + used_;
        used_ += text.size();
    } else if (text.size() > nextBlockBytes_ / 2 && text.size() > kLargestBlock / 2) {
        // A long text alone: the last block keeps its room.
        const bool first = blocks_.empty();
        at = AddBlock(text.size(), true);
        if (first)
            used_ = text.size();
    } else {
        at = AddBlock(std::max(nextBlockBytes_, text.size()), false);
        used_ = text.size();
        nextBlockBytes_ = std::min(2 * nextBlockBytes_, kLargestBlock);
    }
    std::memcpy(at, text.data(), text.size());
    stored_ += text.size();
    return {at, text.size()};
}

char* TextArena::AddBlock(std::size_t bytes, bool keepLast)
{
    blocks_.reserve(blocks_.size() + 1);
    Block block{static_cast<char*>(AllocateLargeBlock(bytes)), bytes};
    if (keepLast && !blocks_.empty())
        blocks_.insert(blocks_.end() - 1, block);
    else
        blocks_.push_back(block);
    return block.start;
}

void TextArena::Clear() noexcept
{
    for (const Block& block : blocks_)
        ReleaseLargeBlock(block.start, block.bytes);
    blocks_.clear();
    blocks_.shrink_to_fit();
    used_ = stored_ = unused_ = 0;
    nextBlockBytes_ = 4096;
}

void TextArena::Swap(TextArena& other) noexcept
{
    blocks_.swap(other.blocks_);
    std::swap(used_, other.used_);
    std::swap(nextBlockBytes_, other.nextBlockBytes_);
    std::swap(stored_, other.stored_);
    std::swap(unused_, other.unused_);
}
