// Choosing a principal chain without listing the chains: every candidate is
// a core (the free-valence atom of a substituent, or the centre of the
// skeleton's longest chain) with an arm on each side, and an arm is a path
// from the core down to a leaf. The rules that only count substituents and
// compare their locants (most substituents, lowest locant set) are decided
// on per-depth ranks of the arms; only the candidates still equal after them
// are compared by name, and those that would give the same name are merged.
#pragma once

#include "naming/Skeleton.h"

#include <cstdint>
#include <vector>

namespace naming {

struct ChainProblem {
    // The core atoms in numbering order, one list per numbering direction
    // allowed (a centre bond can be numbered from either atom).
    std::vector<std::vector<std::uint32_t>> cores;
    std::uint32_t before = 0;  // atoms of the arm numbered first
    std::uint32_t after = 0;   // atoms of the arm numbered last
};

struct Candidate {
    std::uint32_t core = 0;          // which entry of ChainProblem::cores
    std::uint32_t firstChild = kNone;  // where the first arm leaves the core
    std::uint32_t firstLeaf = kNone;   // the chain's C1 when there is a first arm
    std::uint32_t lastChild = kNone;
    std::uint32_t lastLeaf = kNone;
};

// A chain numbered: its atoms from C1, and its substituents as (locant,
// class) in increasing locant.
struct Chain {
    std::vector<std::uint32_t> atoms;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> substituents;
};

// The figures the counting rules compare.
struct CountKey {
    std::uint32_t substituents = 0;
    std::uint32_t firstRank = 0;  // arm ranks: higher is lower locants
    std::uint32_t lastRank = 0;
    auto operator<=>(const CountKey&) const = default;
};

struct ChainChoice {
    CountKey best;
    // The candidates equal on the counting rules, one for each name they can
    // give (those with the same branches in the same places are merged).
    std::vector<Candidate> distinct;
    // For the explanation: the best candidate of each pair of arm starts,
    // and the runner-up of each arm start, whichever rule drops them.
    std::vector<Candidate> alternatives;
    // A candidate on another chain that gives the same name as distinct[k],
    // for each k, when there is one.
    std::vector<Candidate> sameNameOtherChain;
    std::uint64_t longestChains = 0;  // chains of the greatest length (saturates)
};

class ChainChooser {
public:
    explicit ChainChooser(const Rooted& tree);

    ChainChoice Choose(const ChainProblem& problem);
    Chain Materialize(const ChainProblem& problem, const Candidate& candidate);
    CountKey KeyOf(const ChainProblem& problem, const Candidate& candidate) const;

private:
    struct Arm {
        std::uint32_t child = kNone;
        std::uint32_t bestLeaf = kNone;
        std::uint32_t secondLeaf = kNone;
        std::uint64_t leaves = 0;
        std::vector<std::uint32_t> tied;  // leaves equal to the best
    };
    void RankArms(std::vector<Arm>& arms, std::uint32_t length, bool first);
    void LabelTiedArms(const std::vector<Arm*>& arms);
    std::vector<std::uint32_t> CoreBranches(const std::vector<std::uint32_t>& core, std::uint32_t firstChild,
                                            std::uint32_t lastChild) const;
    std::uint32_t Substituents(std::uint32_t leaf) const { return leaf == kNone ? 0 : count_[leaf]; }
    std::uint32_t FirstRank(std::uint32_t leaf) const { return leaf == kNone ? 0 : firstRank_[leaf]; }
    std::uint32_t LastRank(std::uint32_t leaf) const { return leaf == kNone ? 0 : lastRank_[leaf]; }

    const Rooted& tree_;
    std::vector<std::uint32_t> count_, firstRank_, lastRank_, armLabel_, depth_, mark_;
    std::uint32_t stamp_ = 0;
};

}  // namespace naming
