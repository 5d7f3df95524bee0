// The memos of the real window, painted offscreen, after a 10^6-bond
// molecule is loaded and searched: Ctrl+End in the log and its paint, a
// caret blink, a resize of the window (back and forth, and to new widths),
// Ctrl+A Ctrl+C in the log, and pasting the bond text.
#include "Skeletons.h"
#include "app/Carbone.h"
#include "layout/FormDessin.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

enum Shape { kChain, kRandomTree };

// Loads and searches the molecule once per shape and size; later
// benchmarks of the same shape find it in place.
const std::string& Prepare(Shape shape, int n)
{
    static Shape loadedShape = kChain;
    static int loadedSize = 0;
    static std::string text;
    if (loadedSize == n && loadedShape == shape)
        return text;
    TCarboneForm& form = *CarboneForm;
    text = BondText(shape == kChain ? ChainBonds(n) : RandomTreeBonds(n + 1, 5));
    form.PageControl->SetActivePage(form.TabSheetManualinput);
    form.MemoOut->Lines()->Clear();
    form.MemoDataIn->Lines()->SetText(text);
    form.EditNc->SetText(std::to_string(n + 1));
    form.EditNl->SetText(std::to_string(n));
    form.ButtonLoadData->Click();
    form.Editrc->SetText("1");
    form.ButtonCalcule->Click();
    QApplication::processEvents();
    loadedShape = shape;
    loadedSize = n;
    return text;
}

QAbstractScrollArea* Area(TMemo* memo) { return static_cast<QAbstractScrollArea*>(memo->Widget()); }

void CtrlEndInTheLog(benchmark::State& state, Shape shape)
{
    Prepare(shape, static_cast<int>(state.range(0)));
    QAbstractScrollArea* log = Area(CarboneForm->MemoOut);
    log->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(log, Qt::Key_Home, Qt::ControlModifier);
        log->viewport()->grab();
        state.ResumeTiming();
        QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
        benchmark::DoNotOptimize(log->viewport()->grab());
    }
}

// What a blink does: the caret's rectangle asked for and repainted.
void CaretBlinkInTheLog(benchmark::State& state, Shape shape)
{
    Prepare(shape, static_cast<int>(state.range(0)));
    QAbstractScrollArea* log = Area(CarboneForm->MemoOut);
    log->setFocus();
    QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
    log->viewport()->grab();
    for (auto _ : state) {
        const QRect caret = log->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(-log->viewport()->pos());
        log->viewport()->repaint(caret);
    }
}

void ResizeTheWindow(benchmark::State& state, Shape shape)
{
    Prepare(shape, static_cast<int>(state.range(0)));
    TCarboneForm& form = *CarboneForm;
    const int width = form.ClientWidth();
    const int height = form.ClientHeight();
    int step = 0;
    for (auto _ : state) {
        ++step;
        form.SetClientSize(width + (step % 2) * 80, height + (step % 2) * 40);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.Widget()->grab());
    }
    form.SetClientSize(width, height);
    QApplication::processEvents();
}

// A resize to a width the log's rows were not last placed at, as a drag
// of the window's edge makes: every line wider than a row is walked again.
void ResizeTheWindowToNewWidths(benchmark::State& state, Shape shape)
{
    Prepare(shape, static_cast<int>(state.range(0)));
    TCarboneForm& form = *CarboneForm;
    const int width = form.ClientWidth();
    int step = 0;
    for (auto _ : state) {
        ++step;
        form.SetClientSize(width + 8 * (step % 20), form.ClientHeight());
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.Widget()->grab());
    }
    form.SetClientSize(width, form.ClientHeight());
    QApplication::processEvents();
}

// The drawing window, drawn, resized and painted: the paint reads only the
// bonds near what shows (the first paint, which sorts them, comes before).
void ResizeTheDrawingWindow(benchmark::State& state, Shape shape)
{
    Prepare(shape, static_cast<int>(state.range(0)));
    CarboneForm->CBAfficheDessin->SetChecked(true);
    QApplication::processEvents();
    FormDessin->Widget()->grab();
    const int width = FormDessin->ClientWidth();
    const int height = FormDessin->ClientHeight();
    int step = 0;
    for (auto _ : state) {
        ++step;
        FormDessin->SetClientSize(width + (step % 2) * 80, height + (step % 2) * 40);
        QApplication::processEvents();
        benchmark::DoNotOptimize(FormDessin->Widget()->grab());
    }
    FormDessin->SetClientSize(width, height);
    CarboneForm->CBAfficheDessin->SetChecked(false);
    QApplication::processEvents();
}

long long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long long value = 0;
    while (status >> name) {
        if (name == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Select all and copy through the keys, and the repaint; the memory the
// copy keeps is counted from a clipboard that held a few bytes.
void CopyAllOfTheLog(benchmark::State& state, Shape shape)
{
    Prepare(shape, static_cast<int>(state.range(0)));
    QAbstractScrollArea* log = Area(CarboneForm->MemoOut);
    log->setFocus();
    double added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("x"));
        QApplication::processEvents();
        const long long before = ResidentKilobytes();
        state.ResumeTiming();
        QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
        benchmark::DoNotOptimize(log->viewport()->grab());
        state.PauseTiming();
        added += static_cast<double>(ResidentKilobytes() - before) / 1024;
        state.ResumeTiming();
    }
    state.counters["added_MiB"] = benchmark::Counter(added, benchmark::Counter::kAvgIterations);
    QApplication::clipboard()->clear();
}

void PasteIntoMemoDataIn(benchmark::State& state, Shape shape)
{
    const std::string& text = Prepare(shape, static_cast<int>(state.range(0)));
    QAbstractScrollArea* memo = Area(CarboneForm->MemoDataIn);
    QApplication::clipboard()->setText(QString::fromStdString(text));
    memo->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        CarboneForm->MemoDataIn->Lines()->Clear();
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        benchmark::DoNotOptimize(memo->viewport()->grab());
    }
    state.counters["lines"] = CarboneForm->MemoDataIn->Lines()->Count();
}

}  // namespace

BENCHMARK_CAPTURE(CtrlEndInTheLog, chain, kChain)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CaretBlinkInTheLog, chain, kChain)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ResizeTheWindow, chain, kChain)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizeTheWindowToNewWidths, chain, kChain)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizeTheDrawingWindow, chain, kChain)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyAllOfTheLog, chain, kChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteIntoMemoDataIn, chain, kChain)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CtrlEndInTheLog, random_tree, kRandomTree)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CaretBlinkInTheLog, random_tree, kRandomTree)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ResizeTheWindow, random_tree, kRandomTree)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizeTheWindowToNewWidths, random_tree, kRandomTree)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizeTheDrawingWindow, random_tree, kRandomTree)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyAllOfTheLog, random_tree, kRandomTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteIntoMemoDataIn, random_tree, kRandomTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
