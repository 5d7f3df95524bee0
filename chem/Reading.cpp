#include "chem/LibraryCall.h"
#include "chem/LibraryMolecule.h"
#include "chem/Molecule.h"
#include "chem/Records.h"
#include "chem/Text.h"

#include <GraphMol/FileParsers/CDXMLParser.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace chem {
namespace {

// Each reader builds the molecule as written, without sanitisation: RDKit's
// own sanitisation after reading also perceives stereochemistry, which is
// cubic in a chain's length, and sanitizeMol alone checks all the rest.
std::unique_ptr<RDKit::RWMol> Parse(std::string_view text, Format format, std::int64_t record)
{
    const std::string block(text);
    switch (format) {
    case Format::Smiles: {
        RDKit::SmilesParserParams parameters;
        parameters.sanitize = false;
        parameters.removeHs = false;
        return std::unique_ptr<RDKit::RWMol>(RDKit::SmilesToMol(block, parameters));
    }
    case Format::MolBlock:
    case Format::Sdf:
        return detail::MolBlockMolecule(block);
    case Format::Mol2:
        return std::unique_ptr<RDKit::RWMol>(RDKit::Mol2BlockToMol(block, false, false));
    case Format::Pdb:
        return std::unique_ptr<RDKit::RWMol>(RDKit::PDBBlockToMol(block, false, false));
    case Format::Cdxml: {
        auto molecules = RDKit::CDXMLToMols(block, false, false);
        if (record > static_cast<std::int64_t>(molecules.size()))
            return nullptr;
        return std::move(molecules[static_cast<std::size_t>(record - 1)]);
    }
    }
    return nullptr;
}

bool IsMultiple(RDKit::Bond::BondType type)
{
    switch (type) {
    case RDKit::Bond::DOUBLE:
    case RDKit::Bond::TRIPLE:
    case RDKit::Bond::QUADRUPLE:
    case RDKit::Bond::QUINTUPLE:
    case RDKit::Bond::HEXTUPLE:
    case RDKit::Bond::ONEANDAHALF:
    case RDKit::Bond::TWOANDAHALF:
    case RDKit::Bond::THREEANDAHALF:
    case RDKit::Bond::FOURANDAHALF:
    case RDKit::Bond::FIVEANDAHALF:
    case RDKit::Bond::AROMATIC:
        return true;
    default:
        return false;
    }
}

// The carbons in atom order, or by their map numbers when every carbon has
// one of its own, small enough to be a carbon's number here; then the C–C
// bonds in bond order, as the molecule was written, before sanitisation
// turns a ring of alternating bonds aromatic.
void TakeSkeleton(const RDKit::ROMol& molecule, ReadResult& result)
{
    std::vector<std::int64_t> number(molecule.getNumAtoms(), 0);
    std::vector<std::int64_t> maps;
    std::int64_t carbons = 0;
    for (const RDKit::Atom* atom : molecule.atoms()) {
        switch (atom->getAtomicNum()) {
        case 6:
            number[atom->getIdx()] = ++carbons;
            maps.push_back(atom->getAtomMapNum());
            break;
        case 1:
            ++result.report.hydrogens;
            break;
        default:
            ++result.report.otherAtoms;
            break;
        }
    }
    std::vector<std::int64_t> sorted = maps;
    std::sort(sorted.begin(), sorted.end());
    result.report.numberedByMaps = !sorted.empty() && sorted.front() >= 1 && sorted.back() <= kSkeletonLimit &&
                                   std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    if (result.report.numberedByMaps) {
        for (std::int64_t& n : number)
            if (n)
                n = maps[static_cast<std::size_t>(n - 1)];
        carbons = sorted.back();
    }
    result.skeleton.carbons = carbons;
    for (const RDKit::Bond* bond : molecule.bonds()) {
        const std::int64_t a = number[bond->getBeginAtomIdx()];
        const std::int64_t b = number[bond->getEndAtomIdx()];
        if (!a || !b)
            continue;
        result.skeleton.bonds.emplace_back(a, b);
        if (IsMultiple(bond->getBondType()))
            ++result.report.multipleBonds;
    }
}

// RDKit's smallest set of rings, which sanitisation needs to kekulise and
// perceive aromaticity, grows with the cube of the rings a molecule has
// (half a second for 300 benzene rings, eleven for 1000): past this many,
// only what needs no rings is checked (the valences, the cleanup of
// charges). The molecules of the NCI sample have a few rings each.
constexpr std::size_t kRingsFullySanitised = 200;

// Bonds less atoms plus pieces: how many rings the molecule's graph has.
std::size_t CycleRank(const RDKit::ROMol& molecule)
{
    std::vector<unsigned> root(molecule.getNumAtoms());
    std::iota(root.begin(), root.end(), 0u);
    const auto find = [&](unsigned v) {
        while (root[v] != v)
            v = root[v] = root[root[v]];
        return v;
    };
    std::size_t rings = 0;
    for (const RDKit::Bond* bond : molecule.bonds()) {
        const unsigned a = find(bond->getBeginAtomIdx());
        const unsigned b = find(bond->getEndAtomIdx());
        if (a == b)
            ++rings;
        else
            root[a] = b;
    }
    return rings;
}

void Sanitise(RDKit::RWMol& molecule)
{
    if (CycleRank(molecule) <= kRingsFullySanitised) {
        RDKit::MolOps::sanitizeMol(molecule);
        return;
    }
    unsigned failed = 0;
    RDKit::MolOps::sanitizeMol(molecule, failed,
                               RDKit::MolOps::SANITIZE_CLEANUP | RDKit::MolOps::SANITIZE_PROPERTIES);
}

std::string WhatIsRead(Format format, std::int64_t record, std::int64_t records)
{
    const std::string which = records > 1 ? "La molécule " + std::to_string(record) + " du " : "Le ";
    switch (format) {
    case Format::Smiles: return records > 1 ? "Le SMILES de la ligne " + std::to_string(record) : "Le SMILES";
    case Format::MolBlock: return "Le bloc MOL";
    case Format::Sdf: return which + "fichier SDF";
    case Format::Cdxml: return which + "fichier CDXML";
    case Format::Mol2: return which + "fichier Mol2";
    case Format::Pdb: return "Le fichier PDB";
    }
    return {};
}

std::string WithReason(std::string message, const std::string& reason)
{
    return reason.empty() ? message + "." : message + " : " + reason;
}

}  // namespace

ReadResult ReadMolecule(std::string_view content, Format format, std::int64_t record)
{
    ReadResult result;
    const std::int64_t records = CountRecords(content, format);
    result.report.record = record;
    result.report.records = records;
    const detail::RecordText taken = detail::RecordOf(content, format, record, records);
    if (!taken.error.empty()) {
        result.error = taken.error;
        return result;
    }
    bool parsed = false;
    const library::Outcome outcome = library::Call(taken.text.size(), [&] {
        const auto molecule = Parse(taken.text, format, record);
        if (!molecule)
            return;
        parsed = true;
        TakeSkeleton(*molecule, result);
        Sanitise(*molecule);
    });
    const std::string what = WhatIsRead(format, record, records);
    const auto refuse = [&](const std::string& error) {
        result = {};
        result.report.record = record;
        result.report.records = records;
        result.error = error;
        return result;
    };
    if (!outcome.done || !parsed) {
        const std::string reason = text::Printable(library::Reason(outcome));
        if (!parsed)
            return refuse(WithReason(what + (format == Format::Smiles ? " est mal formé" : " n'a pas pu être lu"), reason));
        return refuse(WithReason("La molécule lue n'est pas valable", reason));
    }
    if (result.skeleton.carbons == 0)
        return refuse("La molécule ne contient aucun atome de carbone.");
    result.read = true;
    return result;
}

}  // namespace chem
