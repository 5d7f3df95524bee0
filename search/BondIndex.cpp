// The per-carbon index of bonds used by the branch search.
#include "search/BondIndex.h"

#include <algorithm>
#include <utility>

BondIndex::BondIndex(const TList<Bond>& bonds, std::int32_t count) : bonds_(bonds)
{
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    // A count past the list's end is the list's own index error, at its end.
    if (n > static_cast<std::size_t>(bonds.Count()))
        BondAt(static_cast<std::uint32_t>(bonds.Count()));
    // Every pass over the indexed bonds reads them in list order, block by
    // block, rather than looking each one up by its position.
    auto forEachBond = [&bonds, n](auto&& f) {
        std::size_t p = 0;
        bonds.ForEachFrom(0, [&](const Bond& b) {
            if (p < n)
                f(b, static_cast<std::uint32_t>(p));
            ++p;
        });
    };
    std::int64_t low = 0;
    std::int64_t high = -1;
    forEachBond([&](const Bond& b, std::uint32_t p) {
        const std::int64_t lo = std::min(b.first, b.second);
        const std::int64_t hi = std::max(b.first, b.second);
        low = p == 0 ? lo : std::min(low, lo);
        high = p == 0 ? hi : std::max(high, hi);
    });
    const std::int64_t width = high - low + 1;
    dense_ = width <= static_cast<std::int64_t>(4 * n + 64);
    std::uint32_t carbons = 0;
    if (dense_) {
        offset_ = low;
        span_ = static_cast<std::uint32_t>(std::max<std::int64_t>(width, 0));
        carbons = span_;
    } else {
        ids_.reserve(2 * n);
        forEachBond([&](const Bond& b, std::uint32_t) {
            for (std::int32_t c : {b.first, b.second})
                if (ids_.try_emplace(c, carbons).second)
                    ++carbons;
        });
    }

    // Counting sort of the bonds by carbon, filled in list order so that
    // each carbon's entries are in list order; each cursor then ends where
    // the next carbon's entries begin, and moving them all one carbon on
    // leaves each at its own first. A bond from a carbon to itself is one
    // entry, forward.
    next_.assign(carbons, 0);
    forEachBond([&](const Bond& b, std::uint32_t) {
        ++next_[IdOf(b.first)];
        if (b.second != b.first)
            ++next_[IdOf(b.second)];
    });
    std::uint32_t total = 0;
    for (std::uint32_t& cursor : next_)
        total += std::exchange(cursor, total);
    entries_.resize(total);
    fromFirst_.assign((static_cast<std::size_t>(total) + 63) / 64, 0);
    forEachBond([&](const Bond& b, std::uint32_t position) {
        const std::uint32_t first = next_[IdOf(b.first)]++;
        entries_[first] = Entry{position, b.second};
        SetBit(fromFirst_, first);
        if (b.second != b.first)
            entries_[next_[IdOf(b.second)]++] = Entry{position, b.first};
    });
    std::uint32_t begin = 0;
    for (std::uint32_t id = 0; id < carbons; ++id) {
        const std::uint32_t end = next_[id];
        if (begin == end) {
            next_[id] = kDone;
        } else {
            next_[id] = begin;
            entries_[end - 1].position |= kLast;
        }
        begin = end;
    }
    walked_.assign((n + 63) / 64, 0);
    forward_.assign((n + 63) / 64, 0);
}

std::uint32_t BondIndex::MappedIdOf(std::int32_t carbon) const
{
    const auto found = ids_.find(carbon);
    return found == ids_.end() ? kNone : found->second;
}

bool BondIndex::TakeNext(std::uint32_t id, std::int32_t& other)
{
    if (id == kNone)
        return false;
    std::uint32_t& cursor = next_[id];
    while (cursor != kDone) {
        const std::uint32_t at = cursor;
        const Entry entry = entries_[at];
        cursor = entry.position & kLast ? kDone : cursor + 1;
        const std::uint32_t position = entry.position & ~kLast;
        if (Bit(walked_, position))
            continue;
        SetBit(walked_, position);
        if (Bit(fromFirst_, at))
            SetBit(forward_, position);
        other = entry.other;
        return true;
    }
    return false;
}

void BondIndex::Prefetch(std::uint32_t id) const
{
    if (id == kNone || next_[id] == kDone)
        return;
    // The cursors of the carbons at the other ends of the carbon's next few
    // bonds first, then the entries those cursors point to: two rounds of
    // misses that overlap, where the walk would otherwise wait for each in
    // turn at every step.
    constexpr int kAhead = 8;
    std::uint32_t others[kAhead];
    int count = 0;
    for (std::uint32_t e = next_[id]; count < kAhead; ++e) {
        const Entry& entry = entries_[e];
        const std::uint32_t other = IdOf(entry.other);
        if (other != kNone) {
            __builtin_prefetch(&next_[other]);
            others[count++] = other;
        }
        if (entry.position & kLast)
            break;
    }
    for (int i = 0; i < count; ++i)
        if (next_[others[i]] != kDone)
            __builtin_prefetch(&entries_[next_[others[i]]]);
}

void BondIndex::WriteMarks() const
{
    // In list order, as the index was built: the walked bonds of a tree are
    // all of them, and looking each up by its position searches the list's
    // blocks.
    const std::size_t n = walked_.size() * 64;
    std::size_t position = 0;
    bonds_.ForEachFrom(0, [&](Bond& bond) {
        if (position < n && Bit(walked_, static_cast<std::uint32_t>(position)))
            bond.mark = Bit(forward_, static_cast<std::uint32_t>(position)) ? 1 : 2;
        ++position;
    });
}
