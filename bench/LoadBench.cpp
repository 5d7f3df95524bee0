// "Load Data" as the user meets it: the bond text already in the memo, one
// click, then the events it left, which paint the log with its echo line.
#include "PerBond.h"
#include "Skeletons.h"
#include "app/Carbone.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void LoadData(benchmark::State& state, const std::vector<Bond>& bonds)
{
    TCarboneForm& form = *CarboneForm;
    form.MemoDataIn->Lines()->SetText(BondText(bonds));
    form.EditNc->SetText(std::to_string(bonds.size() + 1));
    form.EditNl->SetText(std::to_string(bonds.size()));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.ButtonLoadData->Click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        form.MemoOut->Lines()->Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    CountTimePerBond(state, bonds.size());
    form.MemoDataIn->Lines()->Clear();
}

void BM_LoadDataChain(benchmark::State& state) { LoadData(state, ChainBonds(static_cast<int>(state.range(0)))); }
void BM_LoadDataRandomTree(benchmark::State& state)
{
    LoadData(state, RandomTreeBonds(static_cast<int>(state.range(0)) + 1, 7));
}

}  // namespace

BENCHMARK(BM_LoadDataChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataRandomTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
