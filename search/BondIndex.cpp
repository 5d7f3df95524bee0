// The per-carbon index of bonds used by the branch search.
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

    // Counting sort of the bonds by carbon, so each carbon's entries are in
    // list order. A bond from a carbon to itself is one entry, forward.
    ranges_.assign(carbons, Range{0, 0});
    for (std::size_t p = 0; p < n; ++p) {
        const Bond& b = bondAt(p);
        ++ranges_[IdOf(b.first)].end;
        if (b.second != b.first)
            ++ranges_[IdOf(b.second)].end;
    }
    std::uint32_t total = 0;
    for (Range& range : ranges_) {
        range.next = total;
        total += range.end;
        range.end = range.next;  // filled up to its end below
    }
    entries_.resize(total);
    for (std::size_t p = 0; p < n; ++p) {
        const Bond& b = bondAt(p);
        const auto position = static_cast<std::uint32_t>(p);
        entries_[ranges_[IdOf(b.first)].end++] = Entry{position | kForward, b.second};
        if (b.second != b.first)
            entries_[ranges_[IdOf(b.second)].end++] = Entry{position, b.first};
    }
    walked_.assign((n + 63) / 64, 0);
    forward_.assign((n + 63) / 64, 0);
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

bool BondIndex::TakeNext(std::uint32_t id, std::int32_t& other)
{
    if (id == kNone)
        return false;
    Range& range = ranges_[id];
    while (range.next < range.end) {
        const Entry entry = entries_[range.next++];
        const std::uint32_t position = entry.position & ~kForward;
        if (Bit(walked_, position))
            continue;
        SetBit(walked_, position);
        if (entry.position & kForward)
            SetBit(forward_, position);
        other = entry.other;
        // The walk comes back here after the subtree of this bond, and most
        // likely takes the next entry then: ask for that carbon's entries now.
        if (range.next < range.end)
            if (const std::uint32_t id = IdOf(entries_[range.next].other); id != kNone)
                __builtin_prefetch(&entries_[ranges_[id].next]);
        return true;
    }
    return false;
}

void BondIndex::WriteMarks(const TList<Bond>& bonds) const
{
    for (std::uint32_t word = 0; word < walked_.size(); ++word)
        for (std::uint64_t bits = walked_[word]; bits != 0; bits &= bits - 1) {
            const std::uint32_t position = word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(bits));
            bonds[position]->mark = Bit(forward_, position) ? 1 : 2;
        }
}

void BondIndex::Prefetch(std::uint32_t id) const
{
    if (id == kNone)
        return;
    const Range& range = ranges_[id];
    for (std::uint32_t e = range.next; e < range.end; ++e)
        if (const std::uint32_t other = IdOf(entries_[e].other); other != kNone)
            __builtin_prefetch(&ranges_[other]);
}
