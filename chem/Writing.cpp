#include "chem/LibraryCall.h"
#include "chem/LibraryMolecule.h"
#include "chem/Text.h"

#include <GraphMol/Conformer.h>
#include <GraphMol/RingInfo.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

namespace chem {
namespace {

// V2000 has three columns for an atom's map number and for the counts.
constexpr std::int64_t kLargestV2000 = 999;

// The points of the file: the caller's by carbon number, else laid out when
// the depictor is quick enough, else all at the origin.
void PlaceAtoms(RDKit::RWMol& molecule, const detail::Hydrocarbon& hydrocarbon, const std::vector<Point>* at)
{
    std::vector<Point> points;
    if (at) {
        points.resize(hydrocarbon.numbers.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto number = static_cast<std::size_t>(hydrocarbon.numbers[i]);
            if (number < at->size())
                points[i] = (*at)[number];
        }
    } else if (static_cast<std::int64_t>(hydrocarbon.numbers.size()) <= kDepictionLimit) {
        points = detail::LaidOut(molecule);
        molecule.clearConformers();
    } else {
        points.resize(hydrocarbon.numbers.size());
    }
    auto* conformer = new RDKit::Conformer(molecule.getNumAtoms());
    conformer->set3D(false);
    for (unsigned i = 0; i < molecule.getNumAtoms(); ++i)
        conformer->setAtomPos(i, RDGeom::Point3D(points[i].x, points[i].y, 0));
    molecule.addConformer(conformer, /*assignId=*/true);
}

std::string CanonicalOf(const RDKit::RWMol& molecule)
{
    RDKit::SmilesWriteParams parameters;
    parameters.canonical = true;
    parameters.doIsomericSmiles = false;
    return RDKit::MolToSmiles(molecule, parameters);
}

// Why RDKit's canonical SMILES would take too long for this hydrocarbon,
// in French; empty when it will not.
std::string TooLargeForCanonical(const detail::Hydrocarbon& hydrocarbon)
{
    const auto atoms = static_cast<std::int64_t>(hydrocarbon.numbers.size());
    if (atoms > kCanonicalSmilesLimit)
        return "Le SMILES canonique n'est calculé que jusqu'à " + text::Number(kCanonicalSmilesLimit) +
               " carbones ; ce squelette en a " + text::Number(atoms) + ".";
    const auto system = static_cast<std::int64_t>(
        detail::LargestRingSystem(hydrocarbon, detail::NeighboursOf(hydrocarbon)));
    if (system > kCanonicalRingSystemLimit)
        return "Le SMILES canonique n'est calculé que pour des cycles accolés d'au plus " +
               text::Number(kCanonicalRingSystemLimit) + " carbones ; ce squelette en a " + text::Number(system) +
               " d'un seul tenant.";
    return {};
}

}  // namespace

WriteResult WriteSkeleton(const Skeleton& skeleton, WriteFormat format, const std::vector<Point>* at)
{
    WriteResult result;
    const detail::Hydrocarbon hydrocarbon = detail::HydrocarbonOf(skeleton);
    if (!hydrocarbon.problem.empty()) {
        result.error = hydrocarbon.problem;
        return result;
    }
    const auto atoms = static_cast<std::int64_t>(hydrocarbon.numbers.size());
    const bool canonical = format == WriteFormat::Smiles && TooLargeForCanonical(hydrocarbon).empty();
    if (format == WriteFormat::Smiles && !canonical) {
        result.text = detail::OrderedSmiles(hydrocarbon) + "\n";
        result.written = true;
        return result;
    }
    // A number past V2000's columns needs V3000 as many atoms do.
    const bool v3000 = atoms > kLargestV2000 || hydrocarbon.numbers.back() > kLargestV2000;
    const library::Outcome outcome = library::Call(hydrocarbon.numbers.size() + hydrocarbon.bonds.size(), [&] {
        const auto molecule = detail::MoleculeOf(hydrocarbon, true);
        if (format == WriteFormat::Smiles) {
            // More than 99 rings open at once have no SMILES RDKit writes;
            // the numbers' own order then gives one.
            try {
                result.text = CanonicalOf(*molecule) + "\n";
            } catch (const std::exception&) {
                result.text = detail::OrderedSmiles(hydrocarbon) + "\n";
            }
            return;
        }
        PlaceAtoms(*molecule, hydrocarbon, at);
        // The MOL writer looks for rings to choose wedges, with RDKit's
        // smallest set of rings, quadratic on a ladder of rings; with no
        // stereochemistry there is nothing to wedge, and no rings are needed.
        if (!molecule->getRingInfo()->isInitialized())
            molecule->getRingInfo()->initialize();
        if (format == WriteFormat::Cml) {
            result.text = RDKit::MolToCMLBlock(*molecule, -1, /*kekulize=*/false);
            return;
        }
        // Stereochemistry is left out: a hydrocarbon of single bonds drawn
        // flat has none, and its perception is cubic in a chain's length.
        result.text = RDKit::MolToMolBlock(*molecule, /*includeStereo=*/false, -1, /*kekulize=*/false, v3000);
        if (format == WriteFormat::Sdf)
            result.text += "$$$$\n";
    });
    if (!outcome.done) {
        result.text.clear();
        result.error = "La molécule n'a pas pu être écrite : " + library::Reason(outcome);
        return result;
    }
    result.written = true;
    return result;
}

SmilesResult CanonicalSmiles(const Skeleton& skeleton)
{
    SmilesResult result;
    const detail::Hydrocarbon hydrocarbon = detail::HydrocarbonOf(skeleton);
    if (!hydrocarbon.problem.empty()) {
        result.error = hydrocarbon.problem;
        return result;
    }
    result.error = TooLargeForCanonical(hydrocarbon);
    if (!result.error.empty())
        return result;
    const library::Outcome outcome = library::Call(hydrocarbon.numbers.size() + hydrocarbon.bonds.size(), [&] {
        result.smiles = CanonicalOf(*detail::MoleculeOf(hydrocarbon, false));
    });
    if (!outcome.done) {
        result.smiles.clear();
        result.error = "Le SMILES canonique n'a pas pu être calculé : " + library::Reason(outcome);
        return result;
    }
    result.made = true;
    return result;
}

}  // namespace chem
