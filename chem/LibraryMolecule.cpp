#include "chem/LibraryMolecule.h"

#include <GraphMol/Atom.h>
#include <GraphMol/Bond.h>

namespace chem::detail {

std::unique_ptr<RDKit::RWMol> MoleculeOf(const Hydrocarbon& hydrocarbon, bool numbered)
{
    auto molecule = std::make_unique<RDKit::RWMol>();
    for (const std::int64_t number : hydrocarbon.numbers) {
        auto* atom = new RDKit::Atom(6);
        if (numbered)
            atom->setAtomMapNum(static_cast<int>(number), /*strict=*/false);
        molecule->addAtom(atom, /*updateLabel=*/false, /*takeOwnership=*/true);
    }
    for (const auto& [a, b] : hydrocarbon.bonds)
        molecule->addBond(a, b, RDKit::Bond::SINGLE);
    // Only carbons and single bonds: the implicit hydrogens are all the
    // writers ask of sanitisation. Rings are left for the canonical ranking
    // to find when it needs them: RDKit's quick ring search, which the MOL
    // reader runs too, keeps each ring as the whole path of its walk, which
    // on a ladder of rings is quadratic.
    molecule->updatePropertyCache(false);
    return molecule;
}

}  // namespace chem::detail
