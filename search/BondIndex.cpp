// The per-carbon index of bond positions used by the branch search.
#include "search/BondIndex.h"

#include <algorithm>

BondIndex::BondIndex(const TList<Bond>& bonds, std::int32_t count)
{
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    auto bondAt = [&](std::size_t p) -> const Bond& { return *bonds[static_cast<TListIndex>(p)]; };
    std::int64_t low = 0;
    std::int64_t high = -1;
    for (std::size_t p = 0; p < n; ++p) {
        const Bond& b = bondAt(p);
        const std::int64_t lo = std::min(b.first, b.second);
        const std::int64_t hi = std::max(b.first, b.second);
        low = p == 0 ? lo : std::min(low, lo);
        high = p == 0 ? hi : std::max(high, hi);
    }
    const std::int64_t width = high - low + 1;
    dense_ = width <= static_cast<std::int64_t>(4 * n + 64);
    std::uint32_t carbons = 0;
    if (dense_) {
        offset_ = low;
        span_ = static_cast<std::uint32_t>(std::max<std::int64_t>(width, 0));
        carbons = span_;
    } else {
        ids_.reserve(2 * n);
        for (std::size_t p = 0; p < n; ++p)
            for (std::int32_t c : {bondAt(p).first, bondAt(p).second})
                if (ids_.try_emplace(c, carbons).second)
                    ++carbons;
    }

    // Counting sort of the bond positions by carbon: positions ascend within
    // each carbon's entries, which is list order. A bond from a carbon to
    // itself is one entry.
    begin_.assign(static_cast<std::size_t>(carbons) + 1, 0);
    for (std::size_t p = 0; p < n; ++p) {
        const Bond& b = bondAt(p);
        ++begin_[IdOf(b.first) + 1];
        if (b.second != b.first)
            ++begin_[IdOf(b.second) + 1];
    }
    for (std::size_t i = 1; i < begin_.size(); ++i)
        begin_[i] += begin_[i - 1];
    positions_.resize(begin_.back());
    cursor_.assign(begin_.begin(), begin_.end() - 1);
    for (std::size_t p = 0; p < n; ++p) {
        const Bond& b = bondAt(p);
        positions_[cursor_[IdOf(b.first)]++] = static_cast<std::uint32_t>(p);
        if (b.second != b.first)
            positions_[cursor_[IdOf(b.second)]++] = static_cast<std::uint32_t>(p);
    }
    std::copy(begin_.begin(), begin_.end() - 1, cursor_.begin());
    walked_.assign((n + 63) / 64, 0);
}

std::uint32_t BondIndex::IdOf(std::int32_t carbon) const
{
    if (dense_) {
        const std::int64_t id = static_cast<std::int64_t>(carbon) - offset_;
        return id >= 0 && id < span_ ? static_cast<std::uint32_t>(id) : kNone;
    }
    const auto found = ids_.find(carbon);
    return found == ids_.end() ? kNone : found->second;
}

std::uint32_t BondIndex::NextUnwalked(std::uint32_t id)
{
    if (id == kNone)
        return kNone;
    std::uint32_t& cursor = cursor_[id];
    const std::uint32_t end = begin_[id + 1];
    while (cursor < end && IsWalked(positions_[cursor]))
        ++cursor;
    return cursor < end ? positions_[cursor] : kNone;
}
