#include "naming/Skeleton.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace naming {
namespace {

std::string Num(std::uint64_t n) { return std::to_string(n); }

// A count with its thousands apart, as each language writes them: 62 797
// with a space as the program's other French messages, 62,797 in English.
std::string Grouped(std::uint64_t n, char separator)
{
    const std::string digits = Num(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

// The first few carbons of a list, then how many more, said as a count so
// that it does not read as one more carbon's number.
struct ListWords {
    const char* more;
    char separator;  // between thousands
    const char* other;
    const char* others;
};
constexpr ListWords kEnglishList{"and", ',', "other", "others"};
constexpr ListWords kFrenchList{"et", ' ', "autre", "autres"};

std::string ListOf(const std::vector<std::uint32_t>& labels, const ListWords& words)
{
    std::string text;
    const std::size_t shown = std::min<std::size_t>(labels.size(), 10);
    for (std::size_t i = 0; i < shown; ++i)
        text += (i ? ", " : "") + Num(labels[i]);
    if (const std::size_t unlisted = labels.size() - shown; unlisted > 0)
        text += std::string(" ") + words.more + " " + Grouped(unlisted, words.separator) + " " +
                (unlisted > 1 ? words.others : words.other);
    return text;
}

// Ids in the order of the first mention of each label.
std::vector<std::uint32_t> DenseIds(std::span<const std::pair<std::uint32_t, std::uint32_t>> bonds,
                                    std::vector<std::uint32_t>& label)
{
    std::unordered_map<std::uint32_t, std::uint32_t> idOf;
    idOf.reserve(bonds.size() * 2);
    std::vector<std::uint32_t> ends;
    ends.reserve(bonds.size() * 2);
    for (const auto& [a, b] : bonds) {
        for (std::uint32_t c : {a, b}) {
            auto [it, added] = idOf.try_emplace(c, static_cast<std::uint32_t>(label.size()));
            if (added)
                label.push_back(c);
            ends.push_back(it->second);
        }
    }
    return ends;
}

}  // namespace

std::optional<Graph> BuildGraph(std::span<const std::pair<std::uint32_t, std::uint32_t>> bonds,
                                Failure& failure)
{
    if (bonds.empty()) {
        failure = {"The skeleton is empty: there is no bond.", "Le squelette est vide : il n'a aucune liaison."};
        return std::nullopt;
    }
    for (const auto& [a, b] : bonds) {
        if (a == b) {
            failure = {"Carbon " + Num(a) + " is bonded to itself.", "Le carbone " + Num(a) + " est lié à lui-même."};
            return std::nullopt;
        }
    }
    Graph graph;
    const std::vector<std::uint32_t> ends = DenseIds(bonds, graph.label);
    const std::uint32_t n = graph.Size();
    graph.bondCount = bonds.size();

    // A bond given twice, whichever way round, reported at its second mention.
    std::vector<std::pair<std::uint64_t, std::size_t>> keyed(bonds.size());
    for (std::size_t i = 0; i < bonds.size(); ++i) {
        const std::uint64_t lo = std::min(ends[2 * i], ends[2 * i + 1]);
        const std::uint64_t hi = std::max(ends[2 * i], ends[2 * i + 1]);
        keyed[i] = {lo << 32 | hi, i};
    }
    std::sort(keyed.begin(), keyed.end());
    std::size_t repeat = bonds.size();
    for (std::size_t i = 1; i < keyed.size(); ++i)
        if (keyed[i].first == keyed[i - 1].first)
            repeat = std::min(repeat, keyed[i].second);
    if (repeat < bonds.size()) {
        const std::string bond = Num(bonds[repeat].first) + "-" + Num(bonds[repeat].second);
        failure = {"The bond " + bond + " is given twice (multiple bonds are not named).",
                   "La liaison " + bond + " est donnée deux fois (les liaisons multiples ne sont pas nommées)."};
        return std::nullopt;
    }

    graph.start.assign(n + 1, 0);
    for (std::uint32_t e : ends)
        ++graph.start[e + 1];
    for (std::uint32_t v = 0; v < n; ++v)
        graph.start[v + 1] += graph.start[v];
    std::vector<std::uint32_t> fill(graph.start.begin(), graph.start.end() - 1);
    graph.adj.resize(ends.size());
    for (std::size_t i = 0; i < bonds.size(); ++i) {
        graph.adj[fill[ends[2 * i]]++] = ends[2 * i + 1];
        graph.adj[fill[ends[2 * i + 1]]++] = ends[2 * i];
    }

    std::vector<std::uint32_t> crowded;
    for (std::uint32_t v = 0; v < n; ++v)
        if (graph.Degree(v) > 4)
            crowded.push_back(graph.label[v]);
    if (!crowded.empty()) {
        const bool one = crowded.size() == 1;
        failure = {(one ? "Carbon " : "Carbons ") + ListOf(crowded, kEnglishList) +
                       (one ? " has" : " have") + " more than four bonds.",
                   (one ? "Le carbone " : "Les carbones ") + ListOf(crowded, kFrenchList) +
                       (one ? " a" : " ont") + " plus de quatre liaisons."};
        return std::nullopt;
    }

    std::vector<std::uint8_t> seen(n, 0);
    std::vector<std::uint32_t> stack;
    std::uint32_t pieces = 0;
    for (std::uint32_t s = 0; s < n; ++s) {
        if (seen[s])
            continue;
        ++pieces;
        seen[s] = 1;
        stack.push_back(s);
        while (!stack.empty()) {
            const std::uint32_t v = stack.back();
            stack.pop_back();
            for (std::uint32_t w : graph.Neighbours(v))
                if (!seen[w]) {
                    seen[w] = 1;
                    stack.push_back(w);
                }
        }
    }
    if (pieces > 1) {
        failure = {"The skeleton is in " + Num(pieces) + " pieces: only one connected skeleton has a name.",
                   "Le squelette est en " + Num(pieces) + " morceaux : seul un squelette d'un seul tenant a un nom."};
        return std::nullopt;
    }
    const std::size_t rings = bonds.size() - n + 1;
    if (rings >= 2) {
        failure = {"The skeleton has " + Num(rings) + " rings: only acyclic and monocyclic skeletons are named.",
                   "Le squelette a " + Num(rings) + " cycles : seuls les squelettes sans cycle ou à un seul cycle sont nommés."};
        return std::nullopt;
    }
    return graph;
}

Rooted RootAt(const Graph& graph, std::span<const std::uint32_t> roots)
{
    const std::uint32_t n = graph.Size();
    Rooted tree;
    tree.graph = &graph;
    tree.parent.assign(n, kNone);
    std::vector<std::uint8_t> isRoot(n, 0);
    for (std::uint32_t r : roots)
        isRoot[r] = 1;

    // Breadth first from the roots: parents come before their children.
    std::vector<std::uint32_t> order(roots.begin(), roots.end());
    order.reserve(n);
    std::vector<std::uint8_t> seen(isRoot);
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::uint32_t w : graph.Neighbours(order[i]))
            if (!seen[w]) {
                seen[w] = 1;
                tree.parent[w] = order[i];
                order.push_back(w);
            }

    tree.childStart.assign(n + 1, 0);
    for (std::uint32_t v = 0; v < n; ++v)
        if (tree.parent[v] != kNone)
            ++tree.childStart[tree.parent[v] + 1];
    for (std::uint32_t v = 0; v < n; ++v)
        tree.childStart[v + 1] += tree.childStart[v];
    std::vector<std::uint32_t> fill(tree.childStart.begin(), tree.childStart.end() - 1);
    tree.children.resize(n - roots.size());
    for (std::uint32_t v : order)
        if (tree.parent[v] != kNone)
            tree.children[fill[tree.parent[v]]++] = v;

    // Heights and classes from the leaves up: a class is the sorted classes
    // of the children, so equal branches meet in one class.
    tree.height.assign(n, 0);
    tree.cls.assign(n, kNone);
    struct KeyHash {
        std::size_t operator()(const std::array<std::uint32_t, 3>& k) const
        {
            return (static_cast<std::size_t>(k[0]) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<std::size_t>(k[1]) * 0xC2B2AE3D27D4EB4Full) ^ (k[2] + 0x165667B19E3779F9ull);
        }
    };
    std::unordered_map<std::array<std::uint32_t, 3>, std::uint32_t, KeyHash> classOf;
    classOf.reserve(n);
    for (std::size_t i = order.size(); i-- > 0;) {
        const std::uint32_t v = order[i];
        std::uint32_t h = 0;
        for (std::uint32_t c : tree.Children(v))
            h = std::max(h, tree.height[c] + 1);
        tree.height[v] = h;
        if (isRoot[v])
            continue;
        std::array<std::uint32_t, 3> key = {kNone, kNone, kNone};
        std::size_t k = 0;
        for (std::uint32_t c : tree.Children(v))
            key[k++] = tree.cls[c];
        std::sort(key.begin(), key.end());
        auto [it, added] = classOf.try_emplace(key, static_cast<std::uint32_t>(tree.classRep.size()));
        if (added)
            tree.classRep.push_back(v);
        tree.cls[v] = it->second;
    }
    return tree;
}

namespace {

// The farthest atom from s, and the parents of the walk that found it.
std::uint32_t Farthest(const Graph& graph, std::uint32_t s, std::vector<std::uint32_t>& from,
                       std::uint32_t& distance)
{
    const std::uint32_t n = graph.Size();
    std::vector<std::uint32_t> dist(n, kNone);
    from.assign(n, kNone);
    std::vector<std::uint32_t> queue{s};
    queue.reserve(n);
    dist[s] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (std::uint32_t w : graph.Neighbours(queue[i]))
            if (dist[w] == kNone) {
                dist[w] = dist[queue[i]] + 1;
                from[w] = queue[i];
                queue.push_back(w);
            }
    distance = dist[queue.back()];
    return queue.back();
}

}  // namespace

Centre FindCentre(const Graph& graph)
{
    std::vector<std::uint32_t> from;
    std::uint32_t d = 0;
    const std::uint32_t a = Farthest(graph, 0, from, d);
    const std::uint32_t b = Farthest(graph, a, from, d);
    Centre centre;
    centre.chainLength = d + 1;
    std::uint32_t v = b;
    for (std::uint32_t step = 0; step < d / 2; ++step)
        v = from[v];
    centre.atoms.push_back(v);
    if (d % 2 == 1)
        centre.atoms.push_back(from[v]);
    return centre;
}

std::vector<std::uint32_t> FindRing(const Graph& graph)
{
    // Peel the leaves: what stays is the ring.
    const std::uint32_t n = graph.Size();
    std::vector<std::uint32_t> degree(n);
    std::vector<std::uint32_t> leaves;
    for (std::uint32_t v = 0; v < n; ++v) {
        degree[v] = graph.Degree(v);
        if (degree[v] == 1)
            leaves.push_back(v);
    }
    std::vector<std::uint8_t> gone(n, 0);
    while (!leaves.empty()) {
        const std::uint32_t v = leaves.back();
        leaves.pop_back();
        gone[v] = 1;
        for (std::uint32_t w : graph.Neighbours(v))
            if (!gone[w] && --degree[w] == 1)
                leaves.push_back(w);
    }
    std::uint32_t first = 0;
    while (gone[first])
        ++first;
    std::vector<std::uint32_t> ring{first};
    std::uint32_t previous = kNone;
    std::uint32_t current = first;
    for (;;) {
        std::uint32_t next = kNone;
        for (std::uint32_t w : graph.Neighbours(current))
            if (!gone[w] && w != previous) {
                next = w;
                break;
            }
        if (next == first || next == kNone)
            break;
        ring.push_back(next);
        previous = current;
        current = next;
    }
    return ring;
}

}  // namespace naming
