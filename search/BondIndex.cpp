// The per-carbon index of bonds used by the branch search.
#include "search/BondIndex.h"

#include <algorithm>

BondIndex::BondIndex(const TList<Bond>& bonds, std::int32_t count) : bonds_(bonds)
{
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    std::int64_t low = 0;
    std::int64_t high = -1;
    for (std::size_t p = 0; p < n; ++p) {
        const Bond& b = BondAt(static_cast<std::uint32_t>(p));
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
            for (std::int32_t c : {BondAt(static_cast<std::uint32_t>(p)).first, BondAt(static_cast<std::uint32_t>(p)).second})
                if (ids_.try_emplace(c, carbons).second)
                    ++carbons;
    }

    // Counting sort of the bonds by carbon, filled from the list's end so
    // that each carbon's entries are in list order and its cursor ends at
    // its first. A bond from a carbon to itself is one entry, forward.
    next_.assign(carbons, 0);
    for (std::size_t p = 0; p < n; ++p) {
        const Bond& b = BondAt(static_cast<std::uint32_t>(p));
        ++next_[IdOf(b.first)];
        if (b.second != b.first)
            ++next_[IdOf(b.second)];
    }
    std::uint32_t total = 0;
    for (std::uint32_t& cursor : next_)
        cursor = total += cursor;
    entries_.resize(total);
    for (std::size_t p = n; p-- > 0;) {
        const Bond& b = BondAt(static_cast<std::uint32_t>(p));
        const auto position = static_cast<std::uint32_t>(p);
        entries_[--next_[IdOf(b.first)]] = position;
        if (b.second != b.first)
            entries_[--next_[IdOf(b.second)]] = position;
    }
    for (std::uint32_t id = 0; id < carbons; ++id) {
        const std::uint32_t end = id + 1 < carbons ? next_[id + 1] : total;
        if (next_[id] == end)
            next_[id] = kDone;
        else
            entries_[end - 1] |= kLast;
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

bool BondIndex::TakeNext(std::uint32_t id, std::int32_t carbon, std::int32_t& other)
{
    if (id == kNone)
        return false;
    std::uint32_t& cursor = next_[id];
    while (cursor != kDone) {
        const std::uint32_t entry = entries_[cursor];
        cursor = entry & kLast ? kDone : cursor + 1;
        const std::uint32_t position = entry & ~kLast;
        if (Bit(walked_, position))
            continue;
        SetBit(walked_, position);
        const Bond& bond = BondAt(position);
        if (bond.first == carbon)
            SetBit(forward_, position);
        other = bond.first == carbon ? bond.second : bond.first;
        // The walk comes back here after the subtree of this bond, and most
        // likely takes the next entry then: ask for its record now.
        if (cursor != kDone)
            __builtin_prefetch(&BondAt(entries_[cursor] & ~kLast));
        return true;
    }
    return false;
}

void BondIndex::Prefetch(std::uint32_t id) const
{
    if (id == kNone || next_[id] == kDone)
        return;
    // The records of the carbon's next few bonds first, then, once they are
    // read, the cursors of the carbons at their other ends, then the entries
    // those cursors point to: three rounds of misses that overlap, where the
    // walk would otherwise wait for each in turn at every step.
    constexpr int kAhead = 8;
    const std::uint32_t first = next_[id];
    std::uint32_t end = first;
    for (int n = 0; n < kAhead; ++n)
        if (entries_[end++] & kLast)
            break;
    for (std::uint32_t e = first; e < end; ++e)
        __builtin_prefetch(&BondAt(entries_[e] & ~kLast));
    std::uint32_t others[kAhead];
    int count = 0;
    for (std::uint32_t e = first; e < end; ++e) {
        const Bond& bond = BondAt(entries_[e] & ~kLast);
        const std::uint32_t other = IdOf(IdOf(bond.first) == id ? bond.second : bond.first);
        if (other != kNone) {
            __builtin_prefetch(&next_[other]);
            others[count++] = other;
        }
    }
    for (int i = 0; i < count; ++i)
        if (next_[others[i]] != kDone)
            __builtin_prefetch(&entries_[next_[others[i]]]);
}

void BondIndex::WriteMarks() const
{
    for (std::uint32_t word = 0; word < walked_.size(); ++word)
        for (std::uint64_t bits = walked_[word]; bits != 0; bits &= bits - 1) {
            const std::uint32_t position = word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(bits));
            bonds_[position]->mark = Bit(forward_, position) ? 1 : 2;
        }
}
