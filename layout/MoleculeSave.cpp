// "Enregistrer la molécule…": the loaded skeleton written as a hydrocarbon in
// a chemistry file, with the grid layout's points when it has one.
#include "app/Carbone.h"
#include "layout/FormDessin.h"
#include "layout/Formula.h"
#include "platform/forms/Dialogs.h"

#include <fstream>
#include <optional>
#include <vector>

namespace {

const char kNoSkeleton[] = "Aucun squelette chargé : « Load Data » charge celui d'une page.";

// A grid step is 1.5 Å, the length of a C–C bond, and y goes up in a
// chemistry file. The points are those of a layout that placed every carbon
// of the hydrocarbon; with one carbon left out, the engine lays them all out.
std::optional<std::vector<chem::Point>> GridPoints(const chem::Skeleton& skeleton, const TList<Atom>& atoms)
{
    const auto placed = [&atoms](std::int64_t carbon) {
        return carbon >= 0 && carbon < atoms.Count() && atoms[carbon]->placed;
    };
    for (std::int64_t carbon = 1; carbon <= skeleton.carbons; ++carbon)
        if (!placed(carbon))
            return std::nullopt;
    for (const auto& [first, second] : skeleton.bonds)
        if (!placed(first) || !placed(second))
            return std::nullopt;
    std::vector<chem::Point> at(static_cast<std::size_t>(atoms.Count()));
    for (TListIndex carbon = 1; carbon < atoms.Count(); ++carbon)
        if (const Atom& atom = *atoms[carbon]; atom.placed)
            at[static_cast<std::size_t>(carbon)] = {1.5 * atom.x, -1.5 * atom.y};
    return at;
}

}  // namespace

std::string TCarboneForm::SaveMolecule(const std::string& fileName, bool* notWritten)
{
    if (!Bonds)
        return kNoSkeleton;
    const std::optional<chem::WriteFormat> format = chem::WriteFormatOfFileName(fileName);
    if (!format)
        return "Extension inconnue : " + fileName +
               "\nLes extensions connues sont .mol, .sdf, .sd, .smi, .smiles et .cml.";
    // The engine takes seconds over 10^5 carbons, as it does to read them.
    WaitCursor wait;
    // The engine refuses a skeleton no hydrocarbon has, naming the carbon.
    const chem::Skeleton skeleton = ChemSkeleton(*Bonds, Nc);
    std::optional<std::vector<chem::Point>> at;
    if (FormDessin->LayoutIsOfLoadedSkeleton())
        at = GridPoints(skeleton, *Atoms);
    const chem::WriteResult written = chem::WriteSkeleton(skeleton, *format, at ? &*at : nullptr);
    if (!written.written)
        return written.error;
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(written.text.data(), static_cast<std::streamsize>(written.text.size()));
    file.close();
    if (!file) {
        if (notWritten)
            *notWritten = true;
        return "Impossible d'enregistrer la molécule dans " + fileName;
    }
    return {};
}

// Without a skeleton, no file is asked for.
void TFormDessin::SaveMoleculeClick(TObject*)
{
    std::string error;
    if (!CarboneForm->Bonds) {
        error = kNoSkeleton;
    } else {
        TSaveDialog dialog(nullptr);
        dialog.Title = "Enregistrer la molécule";
        dialog.Filter = "Fichier MOL (*.mol)|*.mol|Fichier SDF (*.sdf)|*.sdf|SMILES (*.smi)|*.smi|CML (*.cml)|*.cml";
        dialog.DefaultExt = "mol";
        dialog.FileName = "molecule.mol";
        if (!dialog.Execute())
            return;
        error = CarboneForm->SaveMolecule(dialog.FileName);
    }
    if (!error.empty())
        Application->MessageBox(error, "Enregistrer la molécule", MB_ICONERROR);
}
