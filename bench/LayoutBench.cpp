// Laying out skeletons (slots, the carbon tree with its view, placement) and painting them.
#include "PerBond.h"
#include "Skeletons.h"
#include "app/Carbone.h"
#include "layout/FormDessin.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void Layout(benchmark::State& state, const std::vector<Bond>& bonds, std::int32_t carbons)
{
    TCarboneForm& form = *CarboneForm;
    PutBonds(form, bonds, carbons);
    for (auto _ : state) {
        form.CBAfficheDessin->SetChecked(true);  // one build
        state.PauseTiming();
        form.CBAfficheDessin->SetChecked(false);
        state.ResumeTiming();
    }
    CountTimePerBond(state, bonds.size());
    state.counters["tree_nodes"] = form.TreeView->Items()->Count();
}

void BM_LayoutSlotTree(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Layout(state, RandomSlotTreeBonds(n, 11), n);
}

void BM_LayoutChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Layout(state, ChainBonds(n), n + 1);
}

// Every bond listed twice: the plain descent would double its work at each carbon.
void BM_LayoutDoubledChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<Bond> bonds;
    for (const Bond& b : ChainBonds(n)) {
        bonds.push_back(b);
        bonds.push_back(b);
    }
    Layout(state, bonds, n + 1);
}

}  // namespace

BENCHMARK(BM_LayoutSlotTree)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutDoubledChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

namespace {

// One paint of the drawing window after a layout: it costs what shows.
void Paint(benchmark::State& state, const std::vector<Bond>& bonds, std::int32_t carbons)
{
    TCarboneForm& form = *CarboneForm;
    PutBonds(form, bonds, carbons);
    form.CBAfficheDessin->SetChecked(true);
    for (auto _ : state)
        FormDessin->PaintClientImage();
    form.CBAfficheDessin->SetChecked(false);
}

void BM_PaintChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Paint(state, ChainBonds(n), n + 1);
}

// A random tree, numbered as it grew: its layout leaves most carbons
// unplaced, piled on one far point.
void BM_PaintRandomTree(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Paint(state, RandomTreeBonds(n + 1, 5), n + 1);
}

void BM_PaintSlotTree(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Paint(state, RandomSlotTreeBonds(n, 11), n);
}

}  // namespace

BENCHMARK(BM_PaintChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintRandomTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSlotTree)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

namespace {

// "Dessine" as the user meets it: the handler, then the events it left,
// which paint the tree view and the drawing window for the first time.
void TickAndPaint(TCarboneForm& form)
{
    form.CBAfficheDessin->SetChecked(true);
    QCoreApplication::processEvents();
}

// Ticked on a window that holds no layout and an empty tree.
void Dessine(benchmark::State& state, const std::vector<Bond>& bonds, std::int32_t carbons)
{
    TCarboneForm& form = *CarboneForm;
    PutBonds(form, bonds, carbons);
    for (auto _ : state) {
        state.PauseTiming();
        form.CBAfficheDessin->SetChecked(false);
        form.DropDrawing();
        form.Atoms.reset();
        form.TreeView->Items()->Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        TickAndPaint(form);
    }
    state.counters["tree_nodes"] = form.TreeView->Items()->Count();
    form.CBAfficheDessin->SetChecked(false);
    QCoreApplication::processEvents();
}

// Unticked and ticked again: the last layout and tree are freed on the way.
void DessineAgain(benchmark::State& state, const std::vector<Bond>& bonds, std::int32_t carbons)
{
    TCarboneForm& form = *CarboneForm;
    PutBonds(form, bonds, carbons);
    TickAndPaint(form);
    for (auto _ : state) {
        form.CBAfficheDessin->SetChecked(false);
        TickAndPaint(form);
    }
    form.CBAfficheDessin->SetChecked(false);
    QCoreApplication::processEvents();
}

void BM_DessineChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Dessine(state, ChainBonds(n), n + 1);
}

void BM_DessineRandomTree(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Dessine(state, RandomTreeBonds(n + 1, 5), n + 1);
}

void BM_DessineAgainChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DessineAgain(state, ChainBonds(n), n + 1);
}

void BM_DessineAgainRandomTree(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DessineAgain(state, RandomTreeBonds(n + 1, 5), n + 1);
}

}  // namespace

BENCHMARK(BM_DessineChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DessineRandomTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DessineAgainChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DessineAgainRandomTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
