// The main window: every control, the molecule state, and the handlers.
//
//   platform/  our stand-in for the class library, on Qt 6 Widgets
//   app/       start-up, this window's form description, FormShow, examples,
//              and the page "Nom" (NamePage)
//   molecule/  the load handlers, LoadBonds, PrintPairs, and the bond-text
//              reader ReadBondPairs (BondText.h), which verzaneur-cli and the
//              fuzzer use as well
//   search/    "Calcule": ButtonCalculeClick, StartSearch, ExtendPath
//   layout/    "Dessine": the switch (DrawingSwitch), BuildLayout, FillSlots
//              (Slots), placement (Placement), the carbon tree (CarbonTree),
//              the drawing's index and DrawMolecule (DrawingIndex, Drawing),
//              and the drawing window TFormDessin (FormDessin, with
//              WindowPlacement), which may show the skeletal formula
//              instead (Formula) and saves the molecule (MoleculeSave)
//   naming/    the naming engine, which knows nothing of windows: a
//              skeleton's preferred IUPAC name with its reasons (NameSkeleton)
//              and a name read back into bonds (ReadName)
//   chem/      the chemistry engine, over RDKit and as unaware of windows:
//              skeletons read from chemistry files and SMILES, and written
//              back as hydrocarbons (Molecule.h); the window opens files in
//              molecule/OpenMolecule
//   cli/       verzaneur-cli, which drives this same window headless; a
//              library of its own (verzaneur_cli) that this window does not link
//
// A click on "Load Data" runs ButtonLoadDataClick: it reads Nc and Nl from
// the two edits with StrToInt, then LoadBonds replaces Bonds with the pairs
// ReadBondPairs reads from the memo's text, checks their number against Nl
// (a message box if they differ) and appends the echo to MemoOut through
// PrintPairs. "Calcule" walks Bonds depth first from the radical and prints
// one pair line per branch. Ticking "Dessine" runs CBAfficheDessinClick: it
// makes a new Atoms list, shows the tree view, and BuildLayout fills the
// neighbour slots, rebuilds the carbon tree and places the carbons on the
// grid; the bonds are then indexed by where they lie (DrawnBonds), which
// makes the drawing window's description too, and the window is repainted:
// its FormPaint calls DrawMolecule, which draws the indexed bonds near what
// shows between the grid points of Atoms. A load while "Dessine" is ticked
// indexes the new bonds on the same layout. A successful load also leaves
// the skeleton for the page "Nom", which names it on another thread when it
// is shown. Every handler runs through the platform's event dispatch, which
// shows an escaping exception with ShowException.
#pragma once

#include "chem/Molecule.h"
#include "layout/Atom.h"
#include "layout/DrawingIndex.h"
#include "layout/Placement.h"
#include "molecule/Bond.h"
#include "naming/Namer.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Menus.h"
#include "platform/forms/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "search/Branch.h"
#include "search/PathStep.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TCarboneForm : public TForm {
public:
    TStatusBar* StatusBar1 = nullptr;
    TMemo* MemoOut = nullptr;
    TButton* ButtonCalcule = nullptr;
    TPageControl* PageControl = nullptr;
    TTabSheet* TabSheetManualinput = nullptr;
    TTabSheet* TabSheetSelectedinput = nullptr;
    TButton* ButtonLoadData = nullptr;
    TLabeledEdit* EditNc = nullptr;
    TLabeledEdit* EditNl = nullptr;
    TMemo* MemoDataIn = nullptr;
    TButton* ButtonLoadSelectedData = nullptr;
    TLabeledEdit* EditSNc = nullptr;
    TLabeledEdit* EditSNl = nullptr;
    TMemo* MemoSelectedData = nullptr;
    TRadioGroup* RDExemple = nullptr;
    TRadioButton* RD11 = nullptr;
    TRadioButton* RD15 = nullptr;
    TLabeledEdit* Editrc = nullptr;
    TCheckBox* CBAfficheDessin = nullptr;
    TTreeView* TreeView = nullptr;
    TSplitter* Splitter1 = nullptr;
    TTabSheet* TabSheetNom = nullptr;
    TMemo* MemoNom = nullptr;
    TLabeledEdit* EditName = nullptr;
    TLabeledEdit* EditNNc = nullptr;
    TLabeledEdit* EditNNl = nullptr;
    TButton* ButtonLoadName = nullptr;
    TMemo* MemoNameData = nullptr;
    // The bond memo's own items, after its standard ones.
    TMenuItem* MemoDataInOpenMolecule = nullptr;
    TMenuItem* MemoDataInPasteMolecule = nullptr;

    // The molecule state. A list that does not exist yet is null.
    std::unique_ptr<TList<Bond>> Bonds;
    std::unique_ptr<TList<PathStep>> Path;
    std::unique_ptr<TBranchList> Branches;
    std::unique_ptr<TList<Atom>> Atoms;
    // What the drawing's paints read: the bonds on the last layout, found by
    // where they lie. Made with each layout, and again by a load while
    // "Dessine" is ticked; a load while it is not drops it, and the next
    // tick lays the molecule out anew.
    std::unique_ptr<DrawingIndex> DrawnBonds;
    std::uint8_t Extended = 0;
    std::int32_t Counter = 0;
    std::int32_t Radical = 0;
    std::int32_t Depth = 0;
    std::int32_t Nc = 0;
    std::int32_t Nl = 0;
    std::string LineText;
    // Where the log's lines go as they are written: the log, unless LogTap
    // takes them instead. verzaneur-cli writes them straight to its output:
    // no one reads the log of a window no one sees, and a search of a
    // million bonds writes some seventy megabytes of lines.
    TStrings* LogTap = nullptr;
    TStrings* Log() const { return LogTap ? LogTap : MemoOut->Lines(); }
    // Whether a search keeps each branch in Branches. verzaneur-cli writes
    // the lines out and reads no branch back: a random tree of a million
    // bonds keeps some thirty megabytes of steps.
    bool KeepBranches = true;
    // The last skeleton loaded, as the namer reads it, and the one whose
    // name the page "Nom" shows or is making. While SkeletonInBonds, the
    // last load succeeded and Bonds is the skeleton, not yet copied.
    struct LoadedSkeleton {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> bonds;
        std::int64_t carbons = 0;
    };
    std::shared_ptr<const LoadedSkeleton> NamedSkeleton;
    std::shared_ptr<const LoadedSkeleton> NameShown;
    bool SkeletonInBonds = false;
    // What the page says beside the name of a skeleton read from a name that
    // is not the preferred one (French, English); kept for the load under way.
    std::pair<std::string, std::string> NameRemark;
    std::pair<std::string, std::string> LoadingNameRemark;
    std::int32_t SkeletonCarbons = 0;

    explicit TCarboneForm(TComponent* owner);
    ~TCarboneForm() override;

    // Says the text in the status bar and to a screen reader, where the
    // focus stays: what was opened, a picture copied or saved.
    void Report(const std::string& text);

    // app/
    void FormShow(TObject* sender);
    void RD11Click(TObject* sender);
    void RD15Click(TObject* sender);
    // The page "Nom".
    void PageControlChange(TObject* sender);
    void ButtonLoadNameClick(TObject* sender);
    void KeepLoadedSkeleton();
    // Back to no skeleton loaded, as at start.
    void ForgetLoadedSkeleton();
    void ShowName();
    SkeletonName NameOfLoadedSkeleton();
    // Copies the skeleton out of Bonds while Bonds still holds it.
    void SaveSkeletonFromBonds();

    // molecule/
    void ButtonLoadDataClick(TObject* sender);
    void ButtonLoadSelectedDataClick(TObject* sender);
    void LoadBonds(TMemo* memo);
    // The bond list, or an empty one before the first load.
    const TList<Bond>& LoadedBonds() const;
    // Loading, searching or laying out this many bonds (or carbons) takes
    // long enough to be felt: the busy pointer shows while it runs. The bond
    // memo holds a bond a line, so its paste shows it from the same count.
    static constexpr long long kBusyPointerBonds = TMemo::kBusyPointerLines;
    void PrintPairs(const TList<Bond>& pairs);
    void PrintPairs(const TBranch& pairs);
    // A molecule opened: Ctrl+O and the bond memo's context menu, a file
    // dropped on the window, a SMILES or MOL block pasted. Its skeleton
    // fills the page "Manual input" for "Load Data"; what was left out goes
    // to the status bar. False, after a box that says why, when nothing
    // changed. Without a record, a file of several molecules asks which.
    void OpenMoleculeClick(TObject* sender);
    void PasteMoleculeClick(TObject* sender);
    void FormDropFiles(TObject* sender, const std::vector<std::string>& files);
    bool OpenMoleculeFile(const std::string& fileName, std::optional<std::int64_t> record = std::nullopt);
    bool OpenMoleculeContent(std::string_view content, chem::Format format, std::optional<std::int64_t> record,
                             const std::string& source);

    // search/
    void ButtonCalculeClick(TObject* sender);
    void StartSearch();
    void ExtendPath(std::int32_t carbon);

    // layout/
    void CBAfficheDessinClick(TObject* sender);
    void BuildLayout();
    // Both placement calls take what the descent remembers during one build.
    void PlaceFromRoot(PlacementMemo& memo);
    void PlaceNeighbours(std::int32_t parent, std::int32_t child, PlacementMemo& memo);
    void AddTreeBranch(std::int32_t parent, std::int32_t child, TTreeNode* parentNode);
    void DrawMolecule();
    // No drawing: no index, and a window description that tells nothing.
    void DropDrawing();
    // Writes the loaded skeleton (LoadedBonds() and Nc) as a hydrocarbon in
    // the chemistry format of the name's extension, with the grid layout's
    // points when the last build laid this skeleton out whole. Returns why
    // nothing was written, in French; empty once the file is written.
    // notWritten, when given, is set when the file itself could not be.
    std::string SaveMolecule(const std::string& fileName, bool* notWritten = nullptr);

private:
    void CreateControls();
    // Writes the pair line of pairs. When kept is above 0, LineText holds
    // the line of written pairs whose first kept are those of pairs.
    template <class Pairs>
    void WritePairLine(const Pairs& pairs, TListIndex kept = 0, TListIndex written = 0);
    // PrintPairs for the walk, which knows how many first steps a branch
    // shares with the one it stored just before, and that one's count.
    void PrintBranch(const TBranch& branch, TListIndex kept, TListIndex written);
    void PrintBranch(const TList<PathStep>& path, TListIndex kept, TListIndex written);
    void FillSlots();
    void BuildCarbonTree();
    void ShowDrawingWindow();
    void SetNamePage(const std::vector<std::string>& lines);
    void FillManualPage(const chem::Skeleton& skeleton);
    // Makes DrawnBonds of Bonds on Atoms, and the drawing window's
    // description with it.
    void IndexDrawing();
    // After a load: the index made again of the new bonds while "Dessine"
    // is ticked, dropped while it is not.
    void DrawingFollowsBonds();
};

extern TCarboneForm* CarboneForm;
