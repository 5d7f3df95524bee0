// The drawing window: its form description, paint handler, placement and context menu.
#include "layout/FormDessin.h"
#include "app/Carbone.h"
#include "layout/WindowPlacement.h"
#include "platform/forms/Dialogs.h"

TFormDessin* FormDessin = nullptr;

TFormDessin::TFormDessin(TComponent* owner) : TForm(owner)
{
    SetCaption("Dessin de la molécule");
    SetDesignBounds(675, 407, 302, 236);
    SetColor(clBtnFace);
    OnPaint = Handler(this, &TFormDessin::FormPaint);
    OnClose = Handler(this, &TFormDessin::FormClose);
    OnHide = Handler(this, &TFormDessin::FormHide);
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Add("Copier l'image", Handler(this, &TFormDessin::CopyImageClick));
    PopupMenu1->Add("Enregistrer l'image…", Handler(this, &TFormDessin::SaveImageClick));
    SetPopupMenu(PopupMenu1);
}

void TFormDessin::FormPaint(TObject*)
{
    CarboneForm->DrawMolecule();
}

void TFormDessin::FormClose(TObject*)
{
    if (CarboneForm->CBAfficheDessin->Checked())
        CarboneForm->CBAfficheDessin->SetChecked(false);
}

void TFormDessin::CopyImageClick(TObject*)
{
    CopyClientPicture();
}

// The file's extension picks the format: SVG for ".svg", PNG otherwise.
void TFormDessin::SaveImageClick(TObject*)
{
    TSaveDialog dialog(nullptr);
    dialog.Title = "Enregistrer l'image";
    dialog.Filter = "Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg";
    dialog.DefaultExt = "png";
    dialog.FileName = "molecule.png";
    if (dialog.Execute() && !SaveClientPicture(dialog.FileName))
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
