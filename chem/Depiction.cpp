#include "chem/LibraryCall.h"
#include "chem/LibraryMolecule.h"
#include "chem/Text.h"

#include <GraphMol/Conformer.h>
#include <GraphMol/Depictor/RDDepictor.h>

namespace chem {
namespace detail {

std::vector<Point> LaidOut(RDKit::RWMol& molecule)
{
    const unsigned id = RDDepict::compute2DCoords(molecule);
    const RDKit::Conformer& conformer = molecule.getConformer(static_cast<int>(id));
    std::vector<Point> points;
    points.reserve(molecule.getNumAtoms());
    for (unsigned i = 0; i < molecule.getNumAtoms(); ++i) {
        const RDGeom::Point3D& p = conformer.getAtomPos(i);
        points.push_back({p.x, p.y});
    }
    return points;
}

}  // namespace detail

Depiction DepictSkeleton(const Skeleton& skeleton)
{
    Depiction depiction;
    const detail::Hydrocarbon hydrocarbon = detail::HydrocarbonOf(skeleton);
    if (!hydrocarbon.problem.empty()) {
        depiction.error = hydrocarbon.problem;
        return depiction;
    }
    const auto atoms = static_cast<std::int64_t>(hydrocarbon.numbers.size());
    if (atoms > kDepictionLimit) {
        depiction.error = "La formule topologique n'est dessinée que jusqu'à " + text::Number(kDepictionLimit) +
                          " carbones ; ce squelette en a " + text::Number(atoms) + ".";
        return depiction;
    }
    std::vector<Point> points;
    const library::Outcome outcome = library::Call(hydrocarbon.numbers.size(), [&] {
        const auto molecule = detail::MoleculeOf(hydrocarbon, false);
        points = detail::LaidOut(*molecule);
    });
    if (!outcome.done) {
        depiction.error = "La formule topologique n'a pas pu être dessinée : " + library::Reason(outcome);
        return depiction;
    }
    depiction.points.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        depiction.points.emplace_back(hydrocarbon.numbers[i], points[i]);
    depiction.made = true;
    return depiction;
}

}  // namespace chem
