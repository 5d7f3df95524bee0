// The branch search on chains and random trees, beside the literal scan.
#include "LiteralSearch.h"
#include "PerBond.h"
#include "Skeletons.h"
#include "app/Carbone.h"

#include <benchmark/benchmark.h>

namespace {

// One click on "Calcule", the lines reaching the log included.
void Calcule(benchmark::State& state, const std::vector<Bond>& bonds)
{
    PutBonds(*CarboneForm, bonds, static_cast<std::int32_t>(bonds.size()) + 1);
    CarboneForm->Editrc->SetText("1");
    for (auto _ : state) {
        CarboneForm->ButtonCalcule->Click();
        state.PauseTiming();
        CarboneForm->MemoOut->Lines()->Clear();
        state.ResumeTiming();
    }
    CountTimePerBond(state, bonds.size());
}

void Literal(benchmark::State& state, const std::vector<Bond>& bonds)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LiteralSearch::Run(bonds, 1).lines.size());
    CountTimePerBond(state, bonds.size());
}

void BM_SearchChain(benchmark::State& state) { Calcule(state, ChainBonds(static_cast<int>(state.range(0)))); }
void BM_SearchRandomTree(benchmark::State& state)
{
    Calcule(state, RandomTreeBonds(static_cast<int>(state.range(0)) + 1, 7));
}
void BM_LiteralChain(benchmark::State& state) { Literal(state, ChainBonds(static_cast<int>(state.range(0)))); }
void BM_LiteralRandomTree(benchmark::State& state)
{
    Literal(state, RandomTreeBonds(static_cast<int>(state.range(0)) + 1, 7));
}

}  // namespace

BENCHMARK(BM_SearchChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchRandomTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
// The literal scan nests one call per walked bond: beyond 10^4 bonds it
// would take hours (and the chain overflows the stack).
BENCHMARK(BM_LiteralChain)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralRandomTree)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond);
