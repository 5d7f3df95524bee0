// verzaneur-cli end to end, as a process: `--radical 1` on a file into
// /dev/null, its wall time and peak memory; beside it, when the environment
// names one in VERZANEUR_YARDSTICK, a plain program that reads the same text
// on standard input and writes the same branch lines.
#include "Skeletons.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const std::filesystem::path& Input(const std::string& name)
{
    static std::map<std::string, std::filesystem::path> files;
    auto found = files.find(name);
    if (found == files.end()) {
        const auto path = std::filesystem::temp_directory_path() / ("verzaneur-cli-bench-" + std::to_string(getpid()) + "-" + name);
        std::ofstream(path, std::ios::binary) << BondText(name == "chain" ? ChainBonds(1'000'000) : RandomTreeBonds(1'000'001, 5));
        found = files.emplace(name, path).first;
    }
    return found->second;
}

// Runs a program to its end with the given standard input, its output into
// /dev/null; returns its peak resident memory in bytes.
double RunToEnd(std::vector<std::string> arguments, const std::filesystem::path& input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return -1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

void EndToEnd(benchmark::State& state, const std::vector<std::string>& command, const std::string& input)
{
    const std::filesystem::path& file = Input(input);
    double peak = 0;
    for (auto _ : state) {
        const double bytes = RunToEnd(command, file);
        if (bytes < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        peak = std::max(peak, bytes);
    }
    state.counters["peak_MiB"] = peak / (1 << 20);
}

void BM_CliEndToEnd(benchmark::State& state, const std::string& input)
{
    EndToEnd(state, {VERZANEUR_CLI, "--radical", "1", "-"}, input);
}

void BM_Yardstick(benchmark::State& state, const std::string& input)
{
    const char* yardstick = std::getenv("VERZANEUR_YARDSTICK");
    if (!yardstick) {
        state.SkipWithError("VERZANEUR_YARDSTICK names no program");
        return;
    }
    EndToEnd(state, {yardstick, "1"}, input);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CliEndToEnd, chain, std::string("chain"))->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_CliEndToEnd, random_tree, std::string("tree"))->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_Yardstick, chain, std::string("chain"))->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_Yardstick, random_tree, std::string("tree"))->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
