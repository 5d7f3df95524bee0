// The drawing window: it holds no molecule data and paints the main window's
// layout, or the skeletal formula of the loaded skeleton.
#pragma once

#include "platform/forms/Forms.h"
#include "platform/controls/Menus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class SkeletalFormula;

class TFormDessin : public TForm {
public:
    explicit TFormDessin(TComponent* owner);
    ~TFormDessin() override;
    void FormPaint(TObject* sender);
    // The user closed the window: "Dessine" is turned off with it.
    void FormClose(TObject* sender);
    void FormHide(TObject* sender);
    // The context menu: the picture onto the clipboard, or into a file; the
    // skeleton into a chemistry file; the grid drawing or the formula.
    void CopyImageClick(TObject* sender);
    void SaveImageClick(TObject* sender);
    void SaveMoleculeClick(TObject* sender);
    void GridDrawingClick(TObject* sender);
    void FormulaClick(TObject* sender);
    // Shift+F10 and the Menu key open the context menu.
    void MenuKeyPress(TObject* sender);

    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* MenuGridDrawing = nullptr;
    TMenuItem* MenuFormula = nullptr;

    // Shows the window without taking the focus: where the user last left it
    // once they have moved it, else beside the anchor window; always whole on
    // a screen.
    void ShowBeside(const TForm& anchor);

    // Whether the window shows the skeletal formula rather than the grid
    // drawing (the default).
    bool ShowsFormula() const { return showsFormula_; }
    // What the two radio items of the menu choose, and the command line too.
    // The formula is of the skeleton loaded (LoadedBonds() and Nc), with or
    // without a layout; it is laid out on another thread, so a caller that
    // wants its picture runs WaitForBackgroundWork() (platform/system/
    // Background.h) first. From then on it follows every load and build,
    // shown or not. The grid drawing comes back exactly as it was.
    void ShowFormula(bool formula);

    // The main window's hooks. The grid drawing's description, which the
    // window gives while it shows the grid.
    void SetDrawingDescription(const std::string& description);
    // A load replaced the bonds (whether it succeeded or not).
    void BondsReplaced();
    // A build laid the molecule out anew; whole unless it failed.
    void LayoutBuilt(bool whole);
    // Whether the last layout was built, whole, for the skeleton loaded now.
    bool LayoutIsOfLoadedSkeleton() const;

private:
    // A load, and the count of carbons it was read with.
    struct SkeletonKey {
        std::uint64_t load = 0;
        std::int32_t carbons = 0;
        bool operator==(const SkeletonKey&) const = default;
    };
    SkeletonKey LoadedKey() const;
    // The formula of the skeleton loaded now, laid out unless it is already.
    void FormulaFollows();

    std::optional<TPoint> placedAt_;  // where it was last shown
    std::optional<TPoint> userPlace_;  // where the user last left it
    bool showsFormula_ = false;
    std::string drawingDescription_;
    std::unique_ptr<SkeletalFormula> formula_;
    std::uint64_t loads_ = 0;
    std::optional<SkeletonKey> formulaKey_;  // what the formula is of
    std::optional<SkeletonKey> layoutKey_;   // what the layout is of
};

extern TFormDessin* FormDessin;
