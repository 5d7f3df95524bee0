// The per-carbon index of bond positions used by the branch search.
#include "search/BondIndex.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
}

BondIndex::BondIndex(const std::vector<Bond*>& bonds)
{
    const std::size_t n = bonds.size();
    std::int64_t low = 0;
    std::int64_t high = -1;
    for (const Bond* b : bonds) {
        const std::int64_t lo = std::min(b->first, b->second);
        const std::int64_t hi = std::max(b->first, b->second);
        if (high < low) {
            low = lo;
            high = hi;
        } else {
            low = std::min(low, lo);
            high = std::max(high, hi);
        }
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
        for (const Bond* b : bonds)
            for (std::int32_t c : {b->first, b->second})
                if (ids_.try_emplace(c, carbons).second)
                    ++carbons;
    }

    begin_.assign(static_cast<std::size_t>(carbons) + 1, 0);
    for (const Bond* b : bonds) {
        ++begin_[IdOf(b->first) + 1];
        if (b->second != b->first)
            ++begin_[IdOf(b->second) + 1];
    }
    for (std::size_t i = 1; i < begin_.size(); ++i)
        begin_[i] += begin_[i - 1];

    positions_.resize(begin_.back());
    entryOfFirst_.resize(n);
    entryOfSecond_.resize(n);
    std::vector<std::uint32_t> fill(begin_.begin(), begin_.end() - 1);
    for (std::size_t p = 0; p < n; ++p) {
        const Bond* b = bonds[p];
        const std::uint32_t first = fill[IdOf(b->first)]++;
        positions_[first] = static_cast<std::uint32_t>(p);
        entryOfFirst_[p] = first;
        if (b->second == b->first) {
            entryOfSecond_[p] = first;
        } else {
            const std::uint32_t second = fill[IdOf(b->second)]++;
            positions_[second] = static_cast<std::uint32_t>(p);
            entryOfSecond_[p] = second;
        }
    }
    nextUnwalked_.resize(positions_.size() + 1);
    for (std::size_t i = 0; i < nextUnwalked_.size(); ++i)
        nextUnwalked_[i] = static_cast<std::uint32_t>(i);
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

BondIndex::Range BondIndex::EntriesOf(std::int32_t carbon) const
{
    const std::uint32_t id = IdOf(carbon);
    if (id == kNone)
        return {};
    return {begin_[id], begin_[id + 1]};
}

std::uint32_t BondIndex::FirstUnwalked(std::uint32_t entry)
{
    std::uint32_t root = entry;
    while (nextUnwalked_[root] != root)
        root = nextUnwalked_[root];
    while (nextUnwalked_[entry] != root) {
        const std::uint32_t next = nextUnwalked_[entry];
        nextUnwalked_[entry] = root;
        entry = next;
    }
    return root;
}

void BondIndex::MarkWalked(std::uint32_t position)
{
    nextUnwalked_[entryOfFirst_[position]] = entryOfFirst_[position] + 1;
    nextUnwalked_[entryOfSecond_[position]] = entryOfSecond_[position] + 1;
}
