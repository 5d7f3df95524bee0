// The naming engine on long chains, random trees and the symmetric shapes
// whose longest chains are countless; the name reader on names of some
// 100,000 characters, and on the namer's names of random trees.
#include "naming/NameParser.h"
#include "naming/Namer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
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

// A methyl cited on its own on every inner carbon of the longest chain
// IUPAC names: 2-methyl-3-methyl-…-9998-methylnonanonacontanonactanonaliane.
std::string EveryCarbonMethyl()
{
    std::string name;
    for (std::uint32_t k = 2; k < 9999; ++k)
        name += (name.empty() ? "" : "-") + std::to_string(k) + "-methyl";
    return name + "nonanonacontanonactanonaliane";
}

// Marks nested as deep as the name is long: 4-(2-(2-(…methyl…)propyl)propyl)heptane.
std::string NestedMarks(std::uint32_t depth)
{
    std::string name = "4-(";
    for (std::uint32_t k = 0; k < depth; ++k)
        name += "2-(";
    name += "methyl";
    for (std::uint32_t k = 0; k < depth; ++k)
        name += ")propyl";
    return name + ")heptane";
}

// One prefix with a long list of locants: 2,3,…,5000-…methylnonanonacontanonactanonaliane.
std::string LongLocantList()
{
    std::string locants;
    for (std::uint32_t k = 2; k <= 5000; ++k)
        locants += (k > 2 ? "," : "") + std::to_string(k);
    // 4,999 methyls: nona + nonaconta + nonacta + tetralia.
    return locants + "-nonanonacontanonactatetraliamethylnonanonacontanonactanonaliane";
}

void ReadOnce(benchmark::State& state, const std::string& name, bool read)
{
    for (auto _ : state) {
        ParsedName parsed = ParseName(name);
        if (parsed.read != read)
            state.SkipWithError(parsed.read ? "read a name it should refuse" : parsed.english.c_str());
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["characters"] = static_cast<double>(name.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(name.size()));
}

void BM_ReadEveryCarbonMethyl(benchmark::State& state) { ReadOnce(state, EveryCarbonMethyl(), true); }
void BM_ReadNestedMarks(benchmark::State& state) { ReadOnce(state, NestedMarks(static_cast<std::uint32_t>(state.range(0))), true); }
void BM_ReadLongLocantList(benchmark::State& state) { ReadOnce(state, LongLocantList(), true); }
// A refusal: an unknown word of 100,000 letters.
void BM_ReadUnknownWord(benchmark::State& state) { ReadOnce(state, std::string(100000, 'x') + "ane", false); }
// A refusal found only at the end: 100,000 characters of prefixes, then a mark never closed.
void BM_ReadUnclosedAtTheEnd(benchmark::State& state) { ReadOnce(state, "4-(" + EveryCarbonMethyl(), false); }

// The namer's preferred name of a random tree, read back.
void BM_ReadNameOfRandomTree(benchmark::State& state)
{
    const Bonds bonds = RandomTree(static_cast<std::uint32_t>(state.range(0)), 1);
    const SkeletonName name = NameSkeleton(bonds, static_cast<std::int64_t>(bonds.size() + 1));
    ReadOnce(state, name.english.name, true);
}

// A short name that is not the preferred one: read, named, and the rule it broke found.
void BM_ReadNameWithRemark(benchmark::State& state)
{
    for (auto _ : state) {
        NameReading reading = ReadName("5-ethyl-7-(1,2-dimethylpentyl)tridecane");
        if (reading.preferred || reading.frenchRule.empty())
            state.SkipWithError("no remark");
        benchmark::DoNotOptimize(reading);
    }
}

}  // namespace

BENCHMARK(BM_NameChain9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameRandomTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameStar)->Arg(2499)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameBranching)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameComb)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryCarbonMethyl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNestedMarks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLongLocantList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUnknownWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUnclosedAtTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNameOfRandomTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNameWithRemark)->Unit(benchmark::kMicrosecond);
