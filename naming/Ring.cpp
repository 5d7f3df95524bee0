#include "naming/Ring.h"

#include <algorithm>
#include <array>
#include <map>

namespace naming {
namespace {

// Ranks of the cyclic rotations of two sequences (the ring read forwards and
// backwards) by prefix doubling: rank[b * n + i] orders the rotation of
// sequence b starting at i.
std::vector<std::uint32_t> RotationRanks(const std::vector<std::uint32_t>& forward)
{
    const std::size_t n = forward.size();
    std::vector<std::uint32_t> rank(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        rank[i] = forward[i];
        rank[n + i] = forward[(n - i) % n];
    }
    std::vector<std::uint32_t> order(2 * n);
    std::vector<std::uint64_t> key(2 * n);
    for (std::size_t length = 1; length < n; length *= 2) {
        for (std::size_t p = 0; p < 2 * n; ++p) {
            const std::size_t block = p / n * n;
            key[p] = std::uint64_t{rank[p]} << 32 | rank[block + (p - block + length) % n];
            order[p] = static_cast<std::uint32_t>(p);
        }
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return key[a] < key[b]; });
        std::uint32_t dense = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i == 0 || key[order[i]] != key[order[i - 1]])
                ++dense;
            rank[order[i]] = dense;
        }
    }
    return rank;
}

RingNumbering NumberingAt(std::size_t p, std::size_t n)
{
    if (p < n)
        return {static_cast<std::uint32_t>(p), false};
    return {static_cast<std::uint32_t>((n - (p - n)) % n), true};
}

}  // namespace

RingChoice ChooseRingNumbering(const Rooted& tree, std::span<const std::uint32_t> ring)
{
    const std::size_t n = ring.size();
    // More substituents at the first place of difference is the lower locant set.
    std::vector<std::uint32_t> counts(n), labels(n);
    std::map<std::array<std::uint32_t, 3>, std::uint32_t> ids;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = ring[i];
        counts[i] = 2 - tree.ChildCount(v);
        std::array<std::uint32_t, 3> key = {counts[i], kNone, kNone};
        std::size_t k = 1;
        for (std::uint32_t c : tree.Children(v))
            key[k++] = tree.cls[c];
        std::sort(key.begin() + 1, key.end());
        labels[i] = ids.try_emplace(key, static_cast<std::uint32_t>(ids.size())).first->second;
    }
    const std::vector<std::uint32_t> countRank = RotationRanks(counts);
    const std::vector<std::uint32_t> labelRank = RotationRanks(labels);
    const std::uint32_t best = *std::min_element(countRank.begin(), countRank.end());

    RingChoice choice;
    std::map<std::uint32_t, std::size_t> seen;
    std::uint32_t runnerRank = 0;
    for (std::size_t p = 0; p < 2 * n; ++p) {
        if (countRank[p] != best) {
            if (!choice.hasRunnerUp || countRank[p] < runnerRank) {
                choice.hasRunnerUp = true;
                choice.runnerUp = NumberingAt(p, n);
                runnerRank = countRank[p];
            }
            continue;
        }
        auto [it, added] = seen.try_emplace(labelRank[p], choice.distinct.size());
        if (added) {
            choice.distinct.push_back(NumberingAt(p, n));
            choice.sameName.emplace_back();
            choice.hasSameName.push_back(false);
        } else if (!choice.hasSameName[it->second]) {
            choice.sameName[it->second] = NumberingAt(p, n);
            choice.hasSameName[it->second] = true;
        }
    }
    return choice;
}

Chain NumberRing(const Rooted& tree, std::span<const std::uint32_t> ring, const RingNumbering& numbering)
{
    const std::size_t n = ring.size();
    Chain chain;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = numbering.backward ? (numbering.start + n - k) % n : (numbering.start + k) % n;
        chain.atoms.push_back(ring[i]);
        for (std::uint32_t c : tree.Children(ring[i]))
            chain.substituents.emplace_back(static_cast<std::uint32_t>(k + 1), tree.cls[c]);
    }
    return chain;
}

}  // namespace naming
