// Peak memory of a whole session per bond: the text in the memo, the load,
// the search with its log lines, and the layout with its tree.
#include "Skeletons.h"
#include "app/Carbone.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

long long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long long value = 0;
    while (status >> name) {
        if (name == field) {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Session(benchmark::State& state, const std::vector<Bond>& bonds, std::int32_t carbons)
{
    TCarboneForm& form = *CarboneForm;
    const std::string text = BondText(bonds);
    double peakPerBond = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.CBAfficheDessin->SetChecked(false);
        form.Atoms.reset();
        form.Bonds.reset();
        form.Branches.reset();
        form.TreeView->Items()->Clear();
        form.MemoOut->Lines()->Clear();
        form.MemoDataIn->Lines()->Clear();
        const long long before = StatusKilobytes("VmRSS:");
        ResetPeak();
        state.ResumeTiming();

        form.MemoDataIn->Lines()->SetText(text);
        form.EditNc->SetText(std::to_string(carbons));
        form.EditNl->SetText(std::to_string(bonds.size()));
        form.ButtonLoadData->Click();
        form.Editrc->SetText("1");
        form.ButtonCalcule->Click();
        form.CBAfficheDessin->SetChecked(true);

        state.PauseTiming();
        peakPerBond = static_cast<double>(StatusKilobytes("VmHWM:") - before) * 1024 / static_cast<double>(bonds.size());
        state.ResumeTiming();
    }
    state.counters["peak_bytes_per_bond"] = peakPerBond;
}

void BM_SessionMemoryChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Session(state, ChainBonds(n), n + 1);
}

void BM_SessionMemoryRandomTree(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Session(state, RandomTreeBonds(n + 1, 5), n + 1);
}

}  // namespace

BENCHMARK(BM_SessionMemoryChain)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SessionMemoryRandomTree)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
