// The drawing window: its form description, paint handler, placement and context menu.
#include "layout/FormDessin.h"
#include "app/Carbone.h"
#include "layout/Formula.h"
#include "layout/WindowPlacement.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/SysUtils.h"

TFormDessin* FormDessin = nullptr;

TFormDessin::TFormDessin(TComponent* owner) : TForm(owner), formula_(std::make_unique<SkeletalFormula>())
{
    SetCaption("Dessin de la molécule");
    SetDesignBounds(675, 407, 302, 236);
    SetColor(clBtnFace);
    OnPaint = Handler(this, &TFormDessin::FormPaint);
    OnClose = Handler(this, &TFormDessin::FormClose);
    OnHide = Handler(this, &TFormDessin::FormHide);
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Add("Copier l'image\tCtrl+C", Handler(this, &TFormDessin::CopyImageClick));
    PopupMenu1->Add("Enregistrer l'image…\tCtrl+S", Handler(this, &TFormDessin::SaveImageClick));
    PopupMenu1->Add("Enregistrer la molécule…", Handler(this, &TFormDessin::SaveMoleculeClick));
    MenuGridDrawing = PopupMenu1->Add("Dessin sur grille", Handler(this, &TFormDessin::GridDrawingClick));
    MenuFormula = PopupMenu1->Add("Formule topologique", Handler(this, &TFormDessin::FormulaClick));
    for (TMenuItem* item : {MenuGridDrawing, MenuFormula})
        item->SetRadioItem(true);
    MenuGridDrawing->SetChecked(true);
    SetPopupMenu(PopupMenu1);
    // The window has no control of its own, so it takes the keyboard itself
    // when the user brings it forward (a click, the window manager's switch);
    // "Dessine" shows it without, and the main window keeps the keyboard.
    SetTabStop(true);
    AddShortcut("Ctrl+C", Handler(this, &TFormDessin::CopyImageClick));
    AddShortcut("Ctrl+S", Handler(this, &TFormDessin::SaveImageClick));
    AddShortcut("Shift+F10", Handler(this, &TFormDessin::MenuKeyPress));
    AddShortcut("Menu", Handler(this, &TFormDessin::MenuKeyPress));
}

TFormDessin::~TFormDessin() = default;

void TFormDessin::FormPaint(TObject*)
{
    if (showsFormula_)
        formula_->Paint(*Canvas(), ClientWidth(), ClientHeight());
    else
        CarboneForm->DrawMolecule();
}

void TFormDessin::GridDrawingClick(TObject*)
{
    ShowFormula(false);
}

void TFormDessin::FormulaClick(TObject*)
{
    ShowFormula(true);
}

void TFormDessin::ShowFormula(bool formula)
{
    (formula ? MenuFormula : MenuGridDrawing)->SetChecked(true);
    if (formula == showsFormula_)
        return;
    showsFormula_ = formula;
    if (formula)
        FormulaFollows();
    else
        SetAccessibleDescription(drawingDescription_);
    Invalidate();
}

void TFormDessin::SetDrawingDescription(const std::string& description)
{
    drawingDescription_ = description;
    if (!showsFormula_)
        SetAccessibleDescription(drawingDescription_);
}

TFormDessin::SkeletonKey TFormDessin::LoadedKey() const
{
    return {loads_, CarboneForm->Nc};
}

// A load, a refusal and a layout each change what the window shows, even
// when the formula's reason comes at once or its layout is still to come:
// the window is repainted then, not when it is next brought forward.
void TFormDessin::BondsReplaced()
{
    ++loads_;
    if (showsFormula_)
        FormulaFollows();
    Invalidate();
}

void TFormDessin::LayoutBuilt(bool whole)
{
    layoutKey_.reset();
    if (whole)
        layoutKey_ = LoadedKey();
    // A count read since the last load is the formula's too.
    if (showsFormula_)
        FormulaFollows();
    Invalidate();
}

bool TFormDessin::LayoutIsOfLoadedSkeleton() const
{
    return CarboneForm->Atoms && layoutKey_ == LoadedKey();
}

void TFormDessin::FormulaFollows()
{
    const SkeletonKey key = LoadedKey();
    if (formulaKey_ != key) {
        formulaKey_ = key;
        if (CarboneForm->Bonds)
            formula_->LayOut(ChemSkeleton(*CarboneForm->Bonds, CarboneForm->Nc), this, [this] {
                if (showsFormula_)
                    SetAccessibleDescription(formula_->Description());
                Invalidate();
            });
        else
            formula_->Clear();
    }
    SetAccessibleDescription(formula_->Description());
}

void TFormDessin::FormClose(TObject*)
{
    if (CarboneForm->CBAfficheDessin->Checked())
        CarboneForm->CBAfficheDessin->SetChecked(false);
}

// The menu opens in the middle of the window: no pointer says where.
void TFormDessin::MenuKeyPress(TObject*)
{
    const TRect bounds = BoundsRect();
    PopupMenu1->PopupFromKeyboard((bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2);
}

void TFormDessin::CopyImageClick(TObject*)
{
    CopyClientPicture();
    // Said by the main window, where the file opened is told too: the
    // drawing and its pictures keep every pixel.
    CarboneForm->Report("Image copiée dans le presse-papiers");
}

// The file's extension picks the format: SVG for ".svg", PNG otherwise.
void TFormDessin::SaveImageClick(TObject*)
{
    TSaveDialog dialog(nullptr);
    dialog.Title = "Enregistrer l'image";
    dialog.Filter = "Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg";
    dialog.DefaultExt = "png";
    dialog.FileName = "molecule.png";
    if (!dialog.Execute())
        return;
    if (SaveClientPicture(dialog.FileName))
        CarboneForm->Report("Image enregistrée : " + ExtractFileName(dialog.FileName));
    else
        Application->MessageBox("Impossible d'enregistrer l'image dans " + dialog.FileName, "Enregistrer l'image",
                                MB_ICONERROR);
}

// A window that is not where it was shown has been moved by the user (or put
// elsewhere by the window system): it comes back there.
void TFormDessin::FormHide(TObject*)
{
    const TPoint at = BoundsRect().TopLeft();
    if (placedAt_ && at != *placedAt_)
        userPlace_ = at;
}

void TFormDessin::ShowBeside(const TForm& anchor)
{
    // The anchor is on screen: measuring it first tells the frame this
    // hidden window will wear.
    const TRect anchorBounds = anchor.BoundsRect();
    const TRect bounds = BoundsRect();
    const int width = bounds.Width();
    const int height = bounds.Height();
    TPoint place;
    if (userPlace_) {
        const TRect userBounds{userPlace_->X, userPlace_->Y, userPlace_->X + width, userPlace_->Y + height};
        place = KeepInside(*userPlace_, width, height, WorkAreaAt(userBounds));
    } else {
        place = PlaceBeside(anchorBounds, width, height, WorkAreaAt(anchorBounds));
    }
    SetPosition(place.X, place.Y);
    // Where the window went, which a screen scaled below 1 may round to
    // the next pixel: the place asked for would read as a move by the user.
    placedAt_ = BoundsRect().TopLeft();
    ShowNoActivate();
}
