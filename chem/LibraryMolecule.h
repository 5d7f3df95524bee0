// The RDKit molecules behind the writers and the depictor, for the engine's
// own sources only: nothing outside chem/ includes this.
#pragma once

#include "chem/Hydrocarbon.h"

#include <GraphMol/RWMol.h>

#include <memory>
#include <string>
#include <vector>

namespace chem::detail {

// The hydrocarbon as RDKit's molecule, each carbon with its implicit
// hydrogens, and with its number as the atom's map number when numbered.
// Built inside a library call.
std::unique_ptr<RDKit::RWMol> MoleculeOf(const Hydrocarbon& hydrocarbon, bool numbered);

// A MOL block's molecule as written, without sanitisation; throws
// RDKit::FileParseException with the reason, in French for the header and
// counts read here, in RDKit's words for the rest.
std::unique_ptr<RDKit::RWMol> MolBlockMolecule(const std::string& block);

// The molecule's points laid out by RDKit's depictor, atom by atom. Inside a
// library call, on a molecule of at most kDepictionLimit atoms.
std::vector<Point> LaidOut(RDKit::RWMol& molecule);

}  // namespace chem::detail
