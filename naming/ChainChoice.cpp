#include "naming/ChainChoice.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace naming {
namespace {

std::uint64_t SaturatingProduct(std::uint64_t a, std::uint64_t b)
{
    if (a != 0 && b > UINT64_MAX / a)
        return UINT64_MAX;
    return a * b;
}

std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

}  // namespace

ChainChooser::ChainChooser(const Rooted& tree)
    : tree_(tree),
      count_(tree.parent.size()),
      firstRank_(tree.parent.size()),
      lastRank_(tree.parent.size()),
      armLabel_(tree.parent.size()),
      depth_(tree.parent.size()),
      mark_(tree.parent.size(), 0)
{
}

// Ranks, depth by depth, the paths from the core that can end a longest
// chain, so that comparing two arms is comparing two numbers. An arm
// numbered first has its locants counted from its leaf: its key is its
// substituent counts read from the leaf inwards. An arm numbered last is
// read from the core outwards. In both, more substituents at the first
// place of difference is the lower locant set.
void ChainChooser::RankArms(std::vector<Arm>& arms, std::uint32_t length, bool first)
{
    if (length == 0)
        return;
    std::vector<std::uint32_t>& rank = first ? firstRank_ : lastRank_;
    struct Node {
        std::uint64_t key;
        std::uint32_t node;
        std::uint32_t arm;
    };
    std::vector<Node> level;
    for (std::uint32_t i = 0; i < arms.size(); ++i)
        level.push_back({0, arms[i].child, i});
    std::vector<Node> next;
    for (std::uint32_t depth = 1; depth <= length; ++depth) {
        for (Node& entry : level) {
            const std::uint32_t v = entry.node;
            const std::uint32_t s = depth < length ? tree_.ChildCount(v) - 1 : 0;
            const bool top = depth == 1;
            count_[v] = (top ? 0 : count_[tree_.parent[v]]) + s;
            depth_[v] = depth;
            const std::uint64_t above = top ? 0 : rank[tree_.parent[v]];
            entry.key = first ? (std::uint64_t{s} << 32 | above) : (above << 2 | s);
        }
        std::sort(level.begin(), level.end(), [](const Node& a, const Node& b) { return a.key < b.key; });
        std::uint32_t dense = 0;
        for (std::size_t i = 0; i < level.size(); ++i) {
            if (i == 0 || level[i].key != level[i - 1].key)
                ++dense;
            rank[level[i].node] = dense;
        }
        if (depth == length)
            break;
        next.clear();
        for (const Node& entry : level)
            for (std::uint32_t c : tree_.Children(entry.node))
                if (tree_.height[c] == length - depth - 1)
                    next.push_back({0, c, entry.arm});
        level.swap(next);
    }
    auto better = [&](std::uint32_t a, std::uint32_t b) {
        return std::tie(count_[a], rank[a]) > std::tie(count_[b], rank[b]);
    };
    for (const Node& leaf : level) {
        Arm& arm = arms[leaf.arm];
        ++arm.leaves;
        if (arm.bestLeaf == kNone || better(leaf.node, arm.bestLeaf)) {
            arm.secondLeaf = arm.bestLeaf;
            arm.bestLeaf = leaf.node;
        } else if (arm.secondLeaf == kNone || better(leaf.node, arm.secondLeaf)) {
            arm.secondLeaf = leaf.node;
        }
    }
    for (const Node& leaf : level) {
        Arm& arm = arms[leaf.arm];
        if (!better(arm.bestLeaf, leaf.node))
            arm.tied.push_back(leaf.node);
    }
}

// Labels the tied arms top-down by the classes of the branches they carry,
// so that two arms with equal labels give equal names.
void ChainChooser::LabelTiedArms(const std::vector<Arm*>& arms)
{
    ++stamp_;
    std::vector<std::vector<std::uint32_t>> byDepth;
    for (const Arm* arm : arms) {
        if (arm->child == kNone)
            continue;
        for (std::uint32_t leaf : arm->tied) {
            for (std::uint32_t v = leaf; mark_[v] != stamp_; v = tree_.parent[v]) {
                mark_[v] = stamp_;
                if (byDepth.size() < depth_[v])
                    byDepth.resize(depth_[v]);
                byDepth[depth_[v] - 1].push_back(v);
                if (v == arm->child)
                    break;
            }
        }
    }
    std::map<std::array<std::uint32_t, 3>, std::uint32_t> ids;
    for (std::size_t depth = 0; depth < byDepth.size(); ++depth) {
        for (std::uint32_t v : byDepth[depth]) {
            if (depth == 0) {
                armLabel_[v] = 0;
                continue;
            }
            const std::uint32_t p = tree_.parent[v];
            std::array<std::uint32_t, 3> key = {armLabel_[p], kNone, kNone};
            std::size_t k = 1;
            for (std::uint32_t c : tree_.Children(p))
                if (c != v)
                    key[k++] = tree_.cls[c];
            std::sort(key.begin() + 1, key.end());
            armLabel_[v] = ids.try_emplace(key, static_cast<std::uint32_t>(ids.size() + 1)).first->second;
        }
    }
}

std::vector<std::uint32_t> ChainChooser::CoreBranches(const std::vector<std::uint32_t>& core, std::uint32_t firstChild,
                                                      std::uint32_t lastChild) const
{
    std::vector<std::uint32_t> branches;
    for (std::uint32_t i = 0; i < core.size(); ++i) {
        const std::size_t from = branches.size();
        branches.push_back(kNone - i);  // marks where each core atom's branches start
        for (std::uint32_t c : tree_.Children(core[i]))
            if (c != firstChild && c != lastChild)
                branches.push_back(tree_.cls[c]);
        std::sort(branches.begin() + static_cast<std::ptrdiff_t>(from) + 1, branches.end());
    }
    return branches;
}

CountKey ChainChooser::KeyOf(const ChainProblem& problem, const Candidate& candidate) const
{
    std::uint32_t core = 0;
    for (std::uint32_t v : problem.cores[candidate.core])
        core += tree_.ChildCount(v);
    core -= static_cast<std::uint32_t>(candidate.firstChild != kNone) + static_cast<std::uint32_t>(candidate.lastChild != kNone);
    return {Substituents(candidate.firstLeaf) + Substituents(candidate.lastLeaf) + core,
            FirstRank(candidate.firstLeaf), LastRank(candidate.lastLeaf)};
}

ChainChoice ChainChooser::Choose(const ChainProblem& problem)
{
    auto eligible = [&](std::uint32_t length, bool first) {
        std::vector<Arm> arms;
        if (length == 0) {
            Arm none;
            none.leaves = 1;
            none.tied.push_back(kNone);
            arms.push_back(none);
            return arms;
        }
        std::vector<std::uint32_t> ends;
        for (const auto& core : problem.cores)
            ends.push_back(first ? core.front() : core.back());
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        for (std::uint32_t end : ends)
            for (std::uint32_t c : tree_.Children(end))
                if (tree_.height[c] == length - 1) {
                    Arm arm;
                    arm.child = c;
                    arms.push_back(arm);
                }
        return arms;
    };
    std::vector<Arm> firstArms = eligible(problem.before, true);
    std::vector<Arm> lastArms = eligible(problem.after, false);
    RankArms(firstArms, problem.before, true);
    RankArms(lastArms, problem.after, false);

    struct Pair {
        std::uint32_t core;
        Arm* first;
        Arm* last;
    };
    std::vector<Pair> pairs;
    ChainChoice choice;
    std::uint64_t oriented = 0;
    for (std::uint32_t o = 0; o < problem.cores.size(); ++o) {
        const auto& core = problem.cores[o];
        for (Arm& a : firstArms) {
            if (a.child != kNone && tree_.parent[a.child] != core.front())
                continue;
            for (Arm& b : lastArms) {
                if (b.child != kNone && tree_.parent[b.child] != core.back())
                    continue;
                if (a.child != kNone && a.child == b.child)
                    continue;
                pairs.push_back({o, &a, &b});
                oriented = SaturatingSum(oriented, SaturatingProduct(a.leaves, b.leaves));
                for (std::uint32_t x : {a.bestLeaf, a.secondLeaf})
                    for (std::uint32_t y : {b.bestLeaf, b.secondLeaf})
                        if ((x == a.bestLeaf || x != kNone) && (y == b.bestLeaf || y != kNone))
                            choice.alternatives.push_back({o, a.child, x, b.child, y});
            }
        }
    }
    choice.longestChains = problem.cores.size() == 1 && problem.before != problem.after ? oriented : oriented / 2;

    auto keyOf = [&](const Pair& p) {
        return KeyOf(problem, {p.core, p.first->child, p.first->bestLeaf, p.last->child, p.last->bestLeaf});
    };
    for (const Pair& p : pairs)
        choice.best = std::max(choice.best, keyOf(p));
    std::vector<const Pair*> tied;
    std::vector<Arm*> tiedArms;
    for (const Pair& p : pairs)
        if (keyOf(p) == choice.best) {
            tied.push_back(&p);
            tiedArms.push_back(p.first);
            tiedArms.push_back(p.last);
        }
    LabelTiedArms(tiedArms);

    // Merge the tied candidates that carry the same branches at the same
    // places; keep, for each, one on another chain when there is one.
    auto label = [&](std::uint32_t leaf) { return leaf == kNone ? 0u : armLabel_[leaf]; };
    auto ends = [&](const Candidate& c) {
        const auto& core = problem.cores[c.core];
        std::uint32_t x = c.firstLeaf == kNone ? core.front() : c.firstLeaf;
        std::uint32_t y = c.lastLeaf == kNone ? core.back() : c.lastLeaf;
        return std::pair<std::uint32_t, std::uint32_t>(std::min(x, y), std::max(x, y));
    };
    using Signature = std::tuple<std::uint32_t, std::vector<std::uint32_t>, std::uint32_t>;
    std::map<Signature, std::size_t> index;
    for (const Pair* p : tied) {
        std::map<std::uint32_t, std::vector<std::uint32_t>> firstByLabel, lastByLabel;
        for (std::uint32_t leaf : p->first->tied)
            firstByLabel[label(leaf)].push_back(leaf);
        for (std::uint32_t leaf : p->last->tied)
            lastByLabel[label(leaf)].push_back(leaf);
        const std::vector<std::uint32_t> branches =
            CoreBranches(problem.cores[p->core], p->first->child, p->last->child);
        for (const auto& [la, firstLeaves] : firstByLabel)
            for (const auto& [lb, lastLeaves] : lastByLabel) {
                Signature signature{la, branches, lb};
                auto [it, added] = index.try_emplace(signature, choice.distinct.size());
                std::size_t seen = 0;
                for (std::uint32_t x : firstLeaves) {
                    for (std::uint32_t y : lastLeaves) {
                        const Candidate c{p->core, p->first->child, x, p->last->child, y};
                        if (added && seen == 0) {
                            choice.distinct.push_back(c);
                            choice.sameNameOtherChain.push_back({kNone, kNone, kNone, kNone, kNone});
                        } else if (choice.sameNameOtherChain[it->second].core == kNone &&
                                   ends(c) != ends(choice.distinct[it->second])) {
                            choice.sameNameOtherChain[it->second] = c;
                        }
                        if (++seen >= 3)
                            break;
                    }
                    if (seen >= 3)
                        break;
                }
            }
    }
    return choice;
}

Chain ChainChooser::Materialize(const ChainProblem& problem, const Candidate& candidate)
{
    const auto& core = problem.cores[candidate.core];
    Chain chain;
    for (std::uint32_t v = candidate.firstLeaf; v != kNone && v != core.front(); v = tree_.parent[v])
        chain.atoms.push_back(v);
    chain.atoms.insert(chain.atoms.end(), core.begin(), core.end());
    const std::size_t from = chain.atoms.size();
    for (std::uint32_t v = candidate.lastLeaf; v != kNone && v != core.back(); v = tree_.parent[v])
        chain.atoms.push_back(v);
    std::reverse(chain.atoms.begin() + static_cast<std::ptrdiff_t>(from), chain.atoms.end());
    ++stamp_;
    for (std::uint32_t v : chain.atoms)
        mark_[v] = stamp_;
    for (std::uint32_t i = 0; i < chain.atoms.size(); ++i)
        for (std::uint32_t c : tree_.Children(chain.atoms[i]))
            if (mark_[c] != stamp_)
                chain.substituents.emplace_back(i + 1, tree_.cls[c]);
    return chain;
}

}  // namespace naming
