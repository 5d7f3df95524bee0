// Where each line of a memo lies, in eight bytes a line.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// A memo of a million lines keeps a million places, so a place is one word
// rather than a pointer and a size: the address in the low 48 bits that user
// space uses on the machines we run on, shifted up, and the size in the 16
// bits below it. A line of 65,535 bytes or more, or one at an address past
// 48 bits, is described aside and its place says where. Places aside are
// kept until Clear: a memo clears them with its text.
class LinePlaces {
public:
    using Place = std::uint64_t;

    // May raise std::bad_alloc when the line needs a place aside.
    Place Of(std::string_view line)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(line.data());
        if (line.size() < kAside && address >> (64 - kSizeBits) == 0)
            return Place{address} << kSizeBits | line.size();
        aside_.push_back(line);
        return Place{aside_.size() - 1} << kSizeBits | kAside;
    }
    std::string_view Line(Place place) const noexcept
    {
        const std::size_t size = place & kAside;
        if (size == kAside)
            return aside_[place >> kSizeBits];
        return {reinterpret_cast<const char*>(place >> kSizeBits), size};
    }
    void Clear() noexcept
    {
        aside_.clear();
        aside_.shrink_to_fit();
    }
    void Swap(LinePlaces& other) noexcept { aside_.swap(other.aside_); }

private:
    static constexpr int kSizeBits = 16;
    static constexpr std::size_t kAside = (std::size_t{1} << kSizeBits) - 1;

    std::vector<std::string_view> aside_;
};
