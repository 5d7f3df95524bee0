// The tree view on a long chain: filling it, and what a resize with its
// paint costs at the top and at the far end of the chain.
#include "platform/controls/ComCtrls.h"
#include "platform/forms/Forms.h"

#include <QWidget>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A shown tree view holding an open chain of n carbons.
struct ChainView {
    explicit ChainView(int n) : form(new TForm(Application))
    {
        form->SetClientSize(400, 400);
        tree = new TTreeView(form);
        tree->SetBounds(0, 0, 161, 164);
        Fill(n);
        form->Widget()->show();
    }
    ~ChainView() { delete form; }
    void Fill(int n)
    {
        TTreeNodes* items = tree->Items();
        {
            UpdateScope<TTreeNodes> batch(items);
            items->Clear();
            TTreeNode* node = items->Add(nullptr, "C1");
            for (int i = 2; i <= n; ++i) {
                std::string text = "C";
                text += std::to_string(i);
                node = items->AddChild(node, text);
            }
        }
        tree->FullExpand();
    }
    TForm* form;
    TTreeView* tree;
};

void BM_TreeViewFillChain(benchmark::State& state)
{
    ChainView view(1);
    for (auto _ : state)
        view.Fill(static_cast<int>(state.range(0)));
    state.counters["time_per_node"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ResizeAndPaint(benchmark::State& state, bool atTheEnd)
{
    ChainView view(static_cast<int>(state.range(0)));
    if (atTheEnd)
        view.tree->SetSelected(view.tree->Rows().back());
    QWidget* widget = view.tree->Widget();
    int step = 0;
    for (auto _ : state) {
        widget->resize(161 + (step++ % 2) * 40, 164);
        widget->repaint();
    }
}

void BM_TreeViewResizeChainTop(benchmark::State& state)
{
    ResizeAndPaint(state, false);
}

void BM_TreeViewResizeChainEnd(benchmark::State& state)
{
    ResizeAndPaint(state, true);
}

}  // namespace

BENCHMARK(BM_TreeViewFillChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeViewResizeChainTop)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeViewResizeChainEnd)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
