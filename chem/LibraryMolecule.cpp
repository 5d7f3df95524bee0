#include "chem/LibraryMolecule.h"

#include <GraphMol/Atom.h>
#include <GraphMol/Bond.h>
#include <GraphMol/MolOps.h>

namespace chem::detail {

std::unique_ptr<RDKit::RWMol> MoleculeOf(const Hydrocarbon& hydrocarbon, bool numbered)
{
    auto molecule = std::make_unique<RDKit::RWMol>();
    for (const std::int64_t number : hydrocarbon.numbers) {
        auto* atom = new RDKit::Atom(6);
        if (numbered)
            atom->setAtomMapNum(static_cast<int>(number));
        molecule->addAtom(atom, /*updateLabel=*/false, /*takeOwnership=*/true);
    }
    for (const auto& [a, b] : hydrocarbon.bonds)
        molecule->addBond(a, b, RDKit::Bond::SINGLE);
    // Only carbons and single bonds: the implicit hydrogens and the rings
    // are all a writer asks of sanitisation, and the fast ring search is
    // linear where the smallest set of rings is not.
    molecule->updatePropertyCache(false);
    RDKit::MolOps::fastFindRings(*molecule);
    return molecule;
}

}  // namespace chem::detail
