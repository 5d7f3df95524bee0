// The time per bond beside the time per run, for benchmarks over sizes.
#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>

inline void CountTimePerBond(benchmark::State& state, std::size_t bonds)
{
    state.counters["time_per_bond"] = benchmark::Counter(
        static_cast<double>(bonds), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
