// The naming engine on long chains, random trees and the symmetric shapes
// whose longest chains are countless.
#include "naming/Namer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Bonds = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Bonds ChainOf(std::uint32_t n)
{
    Bonds bonds;
    for (std::uint32_t i = 1; i < n; ++i)
        bonds.emplace_back(i, i + 1);
    return bonds;
}

// Each new carbon bonds to a carbon drawn at random among those with fewer
// than four bonds.
Bonds RandomTree(std::uint32_t n, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> degree(n + 1, 0);
    std::vector<std::uint32_t> open{1};
    Bonds bonds;
    for (std::uint32_t v = 2; v <= n; ++v) {
        std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
        const std::size_t k = pick(random);
        const std::uint32_t u = open[k];
        bonds.emplace_back(u, v);
        if (++degree[u] == 4) {
            open[k] = open.back();
            open.pop_back();
        }
        ++degree[v];
        open.push_back(v);
    }
    return bonds;
}

// Four equal arms from one carbon.
Bonds Star(std::uint32_t arm)
{
    Bonds bonds;
    std::uint32_t next = 2;
    for (int a = 0; a < 4; ++a) {
        std::uint32_t previous = 1;
        for (std::uint32_t i = 0; i < arm; ++i) {
            bonds.emplace_back(previous, next);
            previous = next++;
        }
    }
    return bonds;
}

// Three branches from the root, three from every other carbon above the leaves.
Bonds Branching(std::uint32_t depth)
{
    Bonds bonds;
    std::vector<std::uint32_t> level{1};
    std::uint32_t next = 2;
    for (std::uint32_t d = 0; d < depth; ++d) {
        std::vector<std::uint32_t> below;
        for (std::uint32_t v : level)
            for (int k = 0; k < 3; ++k) {
                bonds.emplace_back(v, next);
                below.push_back(next++);
            }
        level.swap(below);
    }
    return bonds;
}

// A spine with a tooth on every carbon, each tooth as long as keeps its tip
// as far from the middle as the others: every two tips on either side of
// the middle end a longest chain.
Bonds Comb(std::uint32_t half)
{
    Bonds bonds;
    const std::uint32_t spine = 2 * half + 1;
    for (std::uint32_t i = 1; i < spine; ++i)
        bonds.emplace_back(i, i + 1);
    std::uint32_t next = spine + 1;
    for (std::uint32_t i = 1; i <= spine; ++i) {
        const std::uint32_t offset = i > half + 1 ? i - half - 1 : half + 1 - i;
        std::uint32_t previous = i;
        for (std::uint32_t k = offset; k < half; ++k) {
            bonds.emplace_back(previous, next);
            previous = next++;
        }
    }
    return bonds;
}

void Run(benchmark::State& state, const Bonds& bonds)
{
    for (auto _ : state) {
        SkeletonName name = NameSkeleton(bonds, 0);
        if (!name.named)
            state.SkipWithError(name.english.reasons.front().c_str());
        benchmark::DoNotOptimize(name);
    }
    state.counters["carbons"] = static_cast<double>(bonds.size() + 1);
}

void BM_NameChain9999(benchmark::State& state) { Run(state, ChainOf(9999)); }
void BM_NameRandomTree(benchmark::State& state) { Run(state, RandomTree(static_cast<std::uint32_t>(state.range(0)), 1)); }
void BM_NameStar(benchmark::State& state) { Run(state, Star(static_cast<std::uint32_t>(state.range(0)))); }
void BM_NameBranching(benchmark::State& state) { Run(state, Branching(static_cast<std::uint32_t>(state.range(0)))); }
void BM_NameComb(benchmark::State& state) { Run(state, Comb(static_cast<std::uint32_t>(state.range(0)))); }

}  // namespace

BENCHMARK(BM_NameChain9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameRandomTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameStar)->Arg(2499)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameBranching)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameComb)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
