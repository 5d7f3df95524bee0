// A molecule opened from a chemistry file, a drop, or SMILES and MOL blocks
// pasted: its carbon skeleton fills the page "Manual input", and "Load Data"
// then loads it as any bond text typed there.
#include "app/Carbone.h"
#include "molecule/OpenReport.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Dialogs.h"

#include <string_view>

namespace {

constexpr const char* kOpenCaption = "Ouvrir une molécule";

// A file larger than this is no molecule a desk program should hold: a
// 10^6-atom SD record is about 100 MB.
constexpr std::uint64_t kLargestMoleculeFile = 512ull * 1024 * 1024;

void Refuse(const std::string& why)
{
    Application->MessageBox(why, kOpenCaption, MB_ICONERROR);
}

}  // namespace

void TCarboneForm::OpenMoleculeClick(TObject*)
{
    TOpenDialog dialog(nullptr);
    dialog.Title = kOpenCaption;
    dialog.Filter =
        "Molécules (*.mol *.sdf *.sd *.smi *.smiles *.cdxml *.mol2 *.pdb *.ent)|*.mol;*.sdf;*.sd;*.smi;*.smiles;*.cdxml;"
        "*.mol2;*.pdb;*.ent|Fichier MOL (*.mol)|*.mol|Fichier SDF (*.sdf)|*.sdf|SMILES (*.smi)|*.smi|"
        "ChemDraw CDXML (*.cdxml)|*.cdxml|Mol2 (*.mol2)|*.mol2|PDB (*.pdb)|*.pdb|Tous les fichiers (*)|*";
    if (dialog.Execute())
        OpenMoleculeFile(dialog.FileName);
}

void TCarboneForm::PasteMoleculeClick(TObject*)
{
    const std::string text = ClipboardText();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        Refuse("Le presse-papiers ne contient ni SMILES ni bloc MOL.");
        return;
    }
    const chem::Format format = chem::FormatOfPastedText(text);
    OpenMoleculeContent(text, format, std::nullopt, format == chem::Format::Smiles ? "SMILES collé" : "Bloc MOL collé");
}

void TCarboneForm::FormDropFiles(TObject*, const std::vector<std::string>& files)
{
    if (files.empty())
        return;
    if (OpenMoleculeFile(files.front()) && files.size() > 1)
        Report(StatusBar1->Panels(0).Text + " (seul le premier des " +
               IntToStr(static_cast<long long>(files.size())) + " fichiers est ouvert)");
}

bool TCarboneForm::OpenMoleculeFile(const std::string& fileName, std::optional<std::int64_t> record)
{
    const std::optional<chem::Format> format = chem::FormatOfFileName(fileName);
    if (!format) {
        Refuse("Le fichier " + ExtractFileName(fileName) +
               " n'est pas d'un format connu : les molécules s'ouvrent depuis les fichiers .mol, .sdf, .sd, .smi, "
               ".smiles, .cdxml, .mol2, .pdb et .ent.");
        return false;
    }
    const chem::FileContent file = [&] {
        WaitCursor wait;
        return chem::ReadFileContent(fileName, kLargestMoleculeFile);
    }();
    if (!file.read) {
        Refuse(file.error);
        return false;
    }
    return OpenMoleculeContent(file.content, *format, record, ExtractFileName(fileName));
}

bool TCarboneForm::OpenMoleculeContent(std::string_view content, chem::Format format,
                                       std::optional<std::int64_t> record, const std::string& source)
{
    std::int64_t chosen = 1;
    const std::int64_t records = [&] {
        WaitCursor wait;
        return chem::CountRecords(content, format);
    }();
    if (record) {
        if (*record < 1 || *record > records) {
            Refuse(source + " contient " + Molecules(records) + " : il n'y a pas de molécule " +
                   IntToStr(static_cast<long long>(*record)) + ".");
            return false;
        }
        chosen = *record;
    } else if (records > 1) {
        const std::optional<std::int64_t> answer =
            InputNumber(kOpenCaption,
                        source + " contient " + Molecules(records) + ". Laquelle ouvrir ? (1 à " +
                            IntToStr(static_cast<long long>(records)) + ")",
                        1, 1, records);
        if (!answer)
            return false;
        chosen = *answer;
    }
    // The wait cursor shows while the molecule is read, never over the question.
    WaitCursor wait;
    const chem::ReadResult result = chem::ReadMolecule(content, format, chosen);
    if (!result.read) {
        Refuse(result.error);
        return false;
    }
    FillManualPage(result.skeleton);
    Report(OpenReport(source, result));
    return true;
}

// The counts in the edits and one bond a line in the memo, as a user types
// them; the bonds are loaded by "Load Data", as always.
void TCarboneForm::FillManualPage(const chem::Skeleton& skeleton)
{
    std::string text;
    text.reserve(skeleton.bonds.size() * 12);
    for (const auto& [first, second] : skeleton.bonds)
        ((text += IntToStr(first)) += ' ') += IntToStr(second) += '\n';
    if (!text.empty())
        text.pop_back();
    PageControl->SetActivePage(TabSheetManualinput);
    EditNc->SetText(IntToStr(skeleton.carbons));
    EditNl->SetText(IntToStr(static_cast<long long>(skeleton.bonds.size())));
    MemoDataIn->Lines()->SetText(text);
}
