// The page "Nom": the preferred name of the last skeleton loaded, made off
// the window's thread when the page is shown.
#include "app/NamePage.h"
#include "app/Carbone.h"
#include "naming/NameParser.h"
#include "platform/system/Background.h"

#include <memory>
#include <new>

std::vector<std::string> NameReportLines(const NameText& text, NameLanguage language)
{
    const bool french = language == NameLanguage::French;
    std::vector<std::string> lines;
    lines.push_back(text.name.empty() ? (french ? "Pas de nom." : "No name.")
                                      : (french ? "Nom : " : "Name: ") + text.name);
    lines.insert(lines.end(), text.reasons.begin(), text.reasons.end());
    for (const std::string& remark : text.remarks)
        lines.push_back((french ? "Remarque : " : "Note: ") + remark);
    return lines;
}

chem::Skeleton AsChemSkeleton(const TCarboneForm::LoadedSkeleton& skeleton)
{
    chem::Skeleton chemSkeleton;
    chemSkeleton.carbons = skeleton.carbons;
    chemSkeleton.bonds.reserve(skeleton.bonds.size());
    // The namer keeps the numbers as labels; the bonds held them signed.
    for (const auto& [first, second] : skeleton.bonds)
        chemSkeleton.bonds.emplace_back(static_cast<std::int32_t>(first), static_cast<std::int32_t>(second));
    return chemSkeleton;
}

void TCarboneForm::ButtonLoadNameClick(TObject*)
{
    const NameReading reading = ReadName(EditName->Text());
    if (!reading.parsed.read) {
        // Nothing is loaded: the skeleton loaded before stays.
        Application->MessageBox(reading.parsed.french, "Name Error", MB_ICONERROR);
        return;
    }
    EditNNc->SetText(IntToStr(static_cast<long long>(reading.parsed.carbons)));
    EditNNl->SetText(IntToStr(static_cast<long long>(reading.parsed.bonds.size())));
    std::string text;
    for (const auto& [first, second] : reading.parsed.bonds)
        ((text += IntToStr(static_cast<long long>(first))) += ' ') += IntToStr(static_cast<long long>(second)) += '\n';
    if (!text.empty())
        text.pop_back();
    MemoNameData->Lines()->SetText(text);

    Nc = StrToInt(EditNNc->Text());
    Nl = StrToInt(EditNNl->Text());
    LoadingNameRemark = {reading.frenchRemark, reading.englishRemark};
    try {
        LoadBonds(MemoNameData);
    } catch (...) {
        LoadingNameRemark = {};
        throw;
    }
    LoadingNameRemark = {};
}

void TCarboneForm::KeepLoadedSkeleton()
{
    NameRemark = LoadingNameRemark;
    // Bonds holds it now: it is copied for the namer only when its name is
    // asked for, or when the next load is about to replace it.
    NamedSkeleton.reset();
    NameShown.reset();
    SkeletonInBonds = true;
    SkeletonCarbons = Nc;  // the next load reads new counts before it starts
    if (PageControl->ActivePage() == TabSheetNom)
        ShowName();
}

void TCarboneForm::SaveSkeletonFromBonds()
{
    if (!SkeletonInBonds)
        return;
    // A copy, so that a load that fails leaves the last good skeleton to be
    // named, and the naming thread reads nothing the window changes.
    auto skeleton = std::make_shared<LoadedSkeleton>();
    const TList<Bond>& bonds = LoadedBonds();
    skeleton->bonds.reserve(static_cast<std::size_t>(bonds.Count()));
    for (Counter = 0; Counter < bonds.Count(); ++Counter) {
        const Bond* bond = bonds[Counter];
        skeleton->bonds.emplace_back(static_cast<std::uint32_t>(bond->first), static_cast<std::uint32_t>(bond->second));
    }
    skeleton->carbons = SkeletonCarbons;
    NamedSkeleton = std::move(skeleton);
    SkeletonInBonds = false;
}

void TCarboneForm::ForgetLoadedSkeleton()
{
    NamedSkeleton.reset();
    NameShown.reset();
    SkeletonInBonds = false;
    NameRemark = {};
    SetNamePage({"Aucun squelette chargé : « Load Data » charge celui d'une page.", "",
                 "No skeleton loaded yet: \"Load Data\" loads the one of a page."});
}

SkeletonName TCarboneForm::NameOfLoadedSkeleton()
{
    SaveSkeletonFromBonds();
    if (!NamedSkeleton)
        return {};
    return NameSkeleton(NamedSkeleton->bonds, NamedSkeleton->carbons);
}

void TCarboneForm::PageControlChange(TObject*)
{
    if (PageControl->ActivePage() == TabSheetNom)
        ShowName();
}

void TCarboneForm::ShowName()
{
    SaveSkeletonFromBonds();
    if (!NamedSkeleton || NamedSkeleton == NameShown)
        return;
    std::shared_ptr<const LoadedSkeleton> skeleton = NamedSkeleton;
    NameShown = skeleton;
    SetNamePage({"Recherche du nom…", "", "Looking for the name…"});
    auto lines = std::make_shared<std::vector<std::string>>();
    // What a screen reader says when the name comes: the French name and
    // the remark on the name typed, if any.
    auto spoken = std::make_shared<std::string>();
    RunInBackground(
        MemoNom,
        [skeleton, lines, spoken, remark = NameRemark] {
            try {
                const SkeletonName name = NameSkeleton(skeleton->bonds, skeleton->carbons);
                const chem::Skeleton chemSkeleton = AsChemSkeleton(*skeleton);
                const chem::SmilesResult smiles = chem::CanonicalSmiles(chemSkeleton);
                // The engine says why in French; the English block says it shortly.
                const std::string englishSmiles =
                    smiles.made ? "SMILES: " + smiles.smiles
                    : chem::HydrocarbonProblem(chemSkeleton).empty()
                        ? std::string("No SMILES: too large for its canonical order to be worked out.")
                        : "No SMILES: no hydrocarbon has this skeleton.";
                // The remark on a name typed otherwise goes under the name,
                // then the skeleton's SMILES as a hydrocarbon.
                auto add = [&lines](std::vector<std::string> report, const std::string& typed,
                                    std::string smilesLine) {
                    auto under = report.begin() + 1;
                    if (!typed.empty())
                        under = report.insert(under, typed) + 1;
                    report.insert(under, std::move(smilesLine));
                    lines->insert(lines->end(), std::make_move_iterator(report.begin()),
                                  std::make_move_iterator(report.end()));
                };
                std::vector<std::string> french = NameReportLines(name.french, NameLanguage::French);
                *spoken = remark.first.empty() ? french.front() : french.front() + ". " + remark.first;
                add(std::move(french), remark.first,
                    smiles.made ? "SMILES : " + smiles.smiles : "Pas de SMILES : " + smiles.error);
                lines->emplace_back();
                add(NameReportLines(name.english, NameLanguage::English), remark.second,
                    englishSmiles);
            } catch (const std::bad_alloc&) {
                // Said on the page: a box would come long after the click.
                *lines = {"Pas de nom : mémoire insuffisante.", "", "No name: out of memory."};
                *spoken = lines->front();
            }
        },
        [this, skeleton, lines, spoken] {
            if (skeleton != NameShown)  // a later load has its own naming on the way
                return;
            SetNamePage(*lines);
            AnnounceToScreenReader(*spoken);
        });
}

void TCarboneForm::SetNamePage(const std::vector<std::string>& lines)
{
    // Set as one text, so the page opens at its first line, the name.
    std::string text;
    for (const std::string& line : lines)
        (text += line) += '\n';
    if (!text.empty())
        text.pop_back();
    MemoNom->Lines()->SetText(text);
}
