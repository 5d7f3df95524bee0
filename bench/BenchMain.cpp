// Runs the benchmarks inside one headless application with the main window.
#include "app/Carbone.h"
#include "layout/FormDessin.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    TApplication application;
    Application->Initialize(argc, argv, true);
    MessageBoxRecorder boxes;
    Application->CreateForm(CarboneForm);
    Application->CreateForm(FormDessin);
    Application->ShowMainForm();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
