// A whole window session, in one process, per bond: the text typed into the
// memo, "Load Data", "Calcule", "Dessine" with the drawing window painted;
// its time, the time of each phase and the peak memory.
#include "PerBond.h"
#include "Skeletons.h"
#include "app/Carbone.h"
#include "layout/FormDessin.h"

#include <benchmark/benchmark.h>
#include <chrono>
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

// Seconds spent in each phase, added up over the iterations.
struct PhaseClock {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double Lap()
    {
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        return seconds;
    }
};

void Session(benchmark::State& state, const std::vector<Bond>& bonds, std::int32_t carbons)
{
    TCarboneForm& form = *CarboneForm;
    const std::string text = BondText(bonds);
    double peakPerBond = 0;
    double memo = 0, load = 0, search = 0, layout = 0, paint = 0;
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

        PhaseClock clock;
        form.MemoDataIn->Lines()->SetText(text);
        form.EditNc->SetText(std::to_string(carbons));
        form.EditNl->SetText(std::to_string(bonds.size()));
        memo += clock.Lap();
        form.ButtonLoadData->Click();
        load += clock.Lap();
        form.Editrc->SetText("1");
        form.ButtonCalcule->Click();
        search += clock.Lap();
        form.CBAfficheDessin->SetChecked(true);
        layout += clock.Lap();
        FormDessin->PaintClientImage();
        paint += clock.Lap();

        state.PauseTiming();
        peakPerBond = static_cast<double>(StatusKilobytes("VmHWM:") - before) * 1024 / static_cast<double>(bonds.size());
        state.ResumeTiming();
    }
    state.counters["peak_bytes_per_bond"] = peakPerBond;
    CountTimePerBond(state, bonds.size());
    const auto average = [&state](double seconds) {
        return benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
    };
    state.counters["memo_s"] = average(memo);
    state.counters["load_s"] = average(load);
    state.counters["search_s"] = average(search);
    state.counters["layout_s"] = average(layout);
    state.counters["paint_s"] = average(paint);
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

BENCHMARK(BM_SessionMemoryChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SessionMemoryRandomTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
