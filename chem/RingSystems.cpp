#include "chem/Hydrocarbon.h"

#include <algorithm>
#include <numeric>

namespace chem::detail {

Neighbours NeighboursOf(const Hydrocarbon& hydrocarbon)
{
    const std::size_t n = hydrocarbon.numbers.size();
    Neighbours out;
    out.start.assign(n + 1, 0);
    for (const auto& [a, b] : hydrocarbon.bonds) {
        ++out.start[a + 1];
        ++out.start[b + 1];
    }
    for (std::size_t i = 0; i < n; ++i)
        out.start[i + 1] += out.start[i];
    out.atoms.resize(out.start[n]);
    std::vector<std::uint32_t> filled(out.start.begin(), out.start.end() - 1);
    for (const auto& [a, b] : hydrocarbon.bonds) {
        out.atoms[filled[a]++] = b;
        out.atoms[filled[b]++] = a;
    }
    for (std::size_t i = 0; i < n; ++i)
        std::sort(out.atoms.begin() + out.start[i], out.atoms.begin() + out.start[i + 1]);
    return out;
}

std::size_t LargestRingSystem(const Hydrocarbon& hydrocarbon, const Neighbours& neighbours)
{
    // The bonds on no ring are the bridges of a depth-first walk: those whose
    // lower end reaches no higher than itself. Walked with a stack of its own,
    // as a skeleton may be a chain of a million carbons.
    const std::size_t n = hydrocarbon.numbers.size();
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::vector<std::uint32_t> order(n, kNone), low(n, 0), parent(n, kNone);
    std::vector<std::uint32_t> root(n);
    std::iota(root.begin(), root.end(), 0u);
    const auto find = [&](std::uint32_t v) {
        while (root[v] != v)
            v = root[v] = root[root[v]];
        return v;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> walk;  // atom, next neighbour
    std::uint32_t time = 0;
    for (std::uint32_t start = 0; start < n; ++start) {
        if (order[start] != kNone)
            continue;
        order[start] = low[start] = time++;
        walk.push_back({start, neighbours.start[start]});
        while (!walk.empty()) {
            auto& [atom, next] = walk.back();
            if (next < neighbours.start[atom + 1]) {
                const std::uint32_t other = neighbours.atoms[next++];
                if (order[other] == kNone) {
                    parent[other] = atom;
                    order[other] = low[other] = time++;
                    walk.push_back({other, neighbours.start[other]});
                } else if (other != parent[atom]) {
                    low[atom] = std::min(low[atom], order[other]);
                }
                continue;
            }
            const std::uint32_t done = atom;
            walk.pop_back();
            const std::uint32_t up = parent[done];
            if (up == kNone)
                continue;
            low[up] = std::min(low[up], low[done]);
            if (low[done] <= order[up])
                root[find(done)] = find(up);  // the bond up lies on a ring
        }
    }
    // A bond back to an ancestor joins the atoms on its way: each atom's tree
    // bond to its parent is on a ring exactly when it is no bridge, so the
    // pieces joined above are the ring systems.
    std::vector<std::size_t> size(n, 0);
    std::size_t largest = 0;
    for (std::uint32_t v = 0; v < n; ++v)
        largest = std::max(largest, ++size[find(v)]);
    return largest > 1 ? largest : 0;
}

}  // namespace chem::detail
