// Fuzz target: the chemistry readers. Any bytes, read as each format (SMILES
// and MOL first of all), give a refusal that says why or a well-formed
// skeleton, never a crash or a hang. A skeleton that is a hydrocarbon's, and
// small, is written as MOL and as SMILES and read back to itself, so the
// writers meet whatever the readers let through.
#include "chem/Molecule.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

using Bonds = std::set<std::pair<std::int64_t, std::int64_t>>;

Bonds Unordered(const chem::Skeleton& skeleton)
{
    Bonds bonds;
    for (const auto& [a, b] : skeleton.bonds)
        bonds.insert({std::min(a, b), std::max(a, b)});
    return bonds;
}

void CheckRead(const chem::ReadResult& result, std::int64_t records)
{
    Check(result.report.records == records);
    if (!result.read) {
        Check(!result.error.empty() && result.skeleton.carbons == 0 && result.skeleton.bonds.empty());
        return;
    }
    Check(result.error.empty() && result.skeleton.carbons >= 1);
    Check(result.skeleton.carbons <= chem::kSkeletonLimit || !result.report.numberedByMaps);
    for (const auto& [a, b] : result.skeleton.bonds)
        Check(a >= 1 && b >= 1 && a <= result.skeleton.carbons && b <= result.skeleton.carbons && a != b);
    Check(result.report.multipleBonds <= static_cast<std::int64_t>(result.skeleton.bonds.size()));
    const chem::Skeleton& skeleton = result.skeleton;
    if (skeleton.carbons > 200 || !chem::HydrocarbonProblem(skeleton).empty())
        return;
    const chem::ReadResult mol =
        chem::ReadMolecule(chem::WriteSkeleton(skeleton, chem::WriteFormat::MolBlock).text, chem::Format::MolBlock);
    Check(mol.read && mol.report.numberedByMaps && mol.skeleton.bonds == skeleton.bonds);
    const chem::ReadResult smiles =
        chem::ReadMolecule(chem::WriteSkeleton(skeleton, chem::WriteFormat::Smiles).text, chem::Format::Smiles);
    Check(smiles.read && smiles.report.numberedByMaps && Unordered(smiles.skeleton) == Unordered(skeleton));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const chem::Format format : {chem::Format::Smiles, chem::Format::MolBlock, chem::Format::Sdf,
                                      chem::Format::Mol2, chem::Format::Pdb, chem::Format::Cdxml}) {
        const std::int64_t records = chem::CountRecords(text, format);
        Check(records >= 0);
        // The first record and the last: an SD file's or a SMILES file's last
        // record is where a record's end is looked for.
        CheckRead(chem::ReadMolecule(text, format, 1), records);
        if (records > 1)
            CheckRead(chem::ReadMolecule(text, format, records), records);
    }
    return 0;
}
