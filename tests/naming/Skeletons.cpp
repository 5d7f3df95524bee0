#include "Skeletons.h"

#include "naming/Engine.h"
#include "naming/Namer.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

namespace naming_test {
namespace {

using Adjacency = std::vector<std::vector<std::uint32_t>>;

Adjacency AdjacencyOf(const Skeleton& s)
{
    Adjacency adj(s.carbons);
    for (const auto& [a, b] : s.bonds) {
        adj[a - 1].push_back(b - 1);
        adj[b - 1].push_back(a - 1);
    }
    return adj;
}

// The branch below v, away from the atoms marked blocked, as a string equal
// for equal branches (skeletons here are small: recursion is fine).
std::string Branch(const Adjacency& adj, std::uint32_t v, std::uint32_t from, const std::vector<bool>& blocked)
{
    std::vector<std::string> parts;
    for (std::uint32_t w : adj[v])
        if (w != from && !blocked[w])
            parts.push_back(Branch(adj, w, v, blocked));
    std::sort(parts.begin(), parts.end());
    std::string text = "(";
    for (const auto& p : parts)
        text += p;
    return text + ")";
}

}  // namespace

Skeleton FromSmiles(const std::string& smiles)
{
    Skeleton s;
    std::vector<std::uint32_t> stack;
    std::map<int, std::uint32_t> open;
    std::uint32_t previous = 0;
    for (char c : smiles) {
        if (c == 'C') {
            ++s.carbons;
            if (previous)
                s.bonds.emplace_back(previous, s.carbons);
            previous = s.carbons;
        } else if (c == '(') {
            stack.push_back(previous);
        } else if (c == ')') {
            if (stack.empty())
                return {};
            previous = stack.back();
            stack.pop_back();
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            auto it = open.find(c);
            if (it == open.end()) {
                open[c] = previous;
            } else {
                s.bonds.emplace_back(it->second, previous);
                open.erase(it);
            }
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            return {};
        }
    }
    return s;
}

std::string CanonicalForm(const Skeleton& s)
{
    if (s.carbons == 0)
        return "?";
    const Adjacency adj = AdjacencyOf(s);
    const std::uint32_t n = s.carbons;
    std::vector<bool> none(n, false);
    if (s.bonds.size() + 1 == n) {
        std::string best;
        for (std::uint32_t v = 0; v < n; ++v) {
            std::string form = Branch(adj, v, n, none);
            if (best.empty() || form < best)
                best = form;
        }
        return "tree" + best;
    }
    if (s.bonds.size() != n)
        return "?";
    // The ring: peel the leaves.
    std::vector<std::uint32_t> degree(n);
    std::vector<bool> gone(n, false);
    std::vector<std::uint32_t> leaves;
    for (std::uint32_t v = 0; v < n; ++v)
        if ((degree[v] = static_cast<std::uint32_t>(adj[v].size())) == 1)
            leaves.push_back(v);
    while (!leaves.empty()) {
        const std::uint32_t v = leaves.back();
        leaves.pop_back();
        gone[v] = true;
        for (std::uint32_t w : adj[v])
            if (!gone[w] && --degree[w] == 1)
                leaves.push_back(w);
    }
    std::vector<bool> ringAtom(n);
    for (std::uint32_t v = 0; v < n; ++v)
        ringAtom[v] = !gone[v];
    std::uint32_t first = 0;
    while (gone[first])
        ++first;
    std::vector<std::uint32_t> ring{first};
    for (std::uint32_t previous = n, current = first;;) {
        std::uint32_t next = n;
        for (std::uint32_t w : adj[current])
            if (ringAtom[w] && w != previous) {
                next = w;
                break;
            }
        if (next == first || next == n)
            break;
        ring.push_back(next);
        previous = current;
        current = next;
    }
    std::vector<std::string> parts;
    for (std::uint32_t v : ring)
        parts.push_back(Branch(adj, v, n, ringAtom));
    std::string best;
    const std::size_t r = parts.size();
    for (int direction = 0; direction < 2; ++direction) {
        for (std::size_t start = 0; start < r; ++start) {
            std::string form;
            for (std::size_t k = 0; k < r; ++k)
                form += parts[direction ? (start + r - k) % r : (start + k) % r];
            if (best.empty() || form < best)
                best = form;
        }
    }
    return "ring" + std::to_string(r) + best;
}

std::vector<Skeleton> AllSkeletons(std::uint32_t maxTree, std::uint32_t maxRing)
{
    std::vector<Skeleton> all;
    auto grow = [&](std::vector<Skeleton> level, std::uint32_t upTo) {
        while (!level.empty()) {
            all.insert(all.end(), level.begin(), level.end());
            if (level.front().carbons >= upTo)
                break;
            std::map<std::string, Skeleton> next;
            for (const Skeleton& s : level) {
                const Adjacency adj = AdjacencyOf(s);
                for (std::uint32_t v = 0; v < s.carbons; ++v) {
                    if (adj[v].size() >= 4)
                        continue;
                    Skeleton bigger = s;
                    ++bigger.carbons;
                    bigger.bonds.emplace_back(v + 1, bigger.carbons);
                    next.try_emplace(CanonicalForm(bigger), bigger);
                }
            }
            level.clear();
            for (auto& entry : next)
                level.push_back(entry.second);
        }
    };
    grow({Skeleton{1, {}}}, maxTree);
    for (std::uint32_t r = 3; r <= maxRing; ++r) {
        Skeleton ring = Chain(r);
        ring.bonds.emplace_back(r, 1);
        grow({ring}, maxRing);
    }
    return all;
}

Names NameOf(const Skeleton& s)
{
    if (s.carbons == 1) {
        naming::Graph graph;
        graph.label = {1};
        graph.start = {0, 0};
        const naming::Outcome outcome = naming::NameGraph(graph);
        return {outcome.name.en, outcome.name.fr};
    }
    const SkeletonName name = NameSkeleton(s.bonds, s.carbons);
    return {name.english.name, name.french.name};
}

Skeleton Chain(std::uint32_t n)
{
    Skeleton s{n, {}};
    for (std::uint32_t i = 1; i < n; ++i)
        s.bonds.emplace_back(i, i + 1);
    return s;
}

}  // namespace naming_test
