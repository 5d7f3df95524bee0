// The chemistry engine on molecules of 10^5 atoms: a chain and a random tree,
// read as SMILES, MOL (V3000 at that size) and SDF, and written in the same
// formats, every RDKit call on the engine's large-stack thread (real time is
// what counts: the work is on that thread). Opening such a file should take
// at most two seconds.
#include "chem/Molecule.h"
#include "tests/chem/Shapes.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

namespace {

constexpr std::int64_t kAtoms = 100000;

const chem::Skeleton& Shape(std::int64_t shape)
{
    static const chem::Skeleton chain = chem::Chain(kAtoms);
    static const chem::Skeleton tree = chem::RandomTree(kAtoms, 1);
    return shape == 0 ? chain : tree;
}

chem::Format ReadAs(chem::WriteFormat format)
{
    switch (format) {
    case chem::WriteFormat::MolBlock: return chem::Format::MolBlock;
    case chem::WriteFormat::Sdf: return chem::Format::Sdf;
    case chem::WriteFormat::Smiles:
    case chem::WriteFormat::Cml: break;
    }
    return chem::Format::Smiles;
}

// The file of each shape in each format, written once.
const std::string& Written(std::int64_t shape, chem::WriteFormat format)
{
    static std::map<std::pair<std::int64_t, int>, std::string> files;
    auto& file = files[{shape, static_cast<int>(format)}];
    if (file.empty())
        file = chem::WriteSkeleton(Shape(shape), format).text;
    return file;
}

void Label(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "chain" : "random tree");
    state.counters["atoms"] = static_cast<double>(kAtoms);
}

template <chem::WriteFormat format>
void BM_Read(benchmark::State& state)
{
    const std::string& file = Written(state.range(0), format);
    for (auto _ : state) {
        const chem::ReadResult read = chem::ReadMolecule(file, ReadAs(format));
        if (!read.read || read.skeleton.carbons != kAtoms)
            state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.skeleton.bonds.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
    Label(state);
}

template <chem::WriteFormat format>
void BM_Write(benchmark::State& state)
{
    const chem::Skeleton& skeleton = Shape(state.range(0));
    for (auto _ : state) {
        const chem::WriteResult written = chem::WriteSkeleton(skeleton, format);
        if (!written.written)
            state.SkipWithError(written.error.c_str());
        benchmark::DoNotOptimize(written.text.data());
    }
    Label(state);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Read, chem::WriteFormat::Smiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Read, chem::WriteFormat::MolBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Read, chem::WriteFormat::Sdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Write, chem::WriteFormat::Smiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Write, chem::WriteFormat::MolBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Write, chem::WriteFormat::Sdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Write, chem::WriteFormat::Cml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
