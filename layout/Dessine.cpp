// The drawing window's form description and paint handler.
#include "layout/Dessine.h"
#include "app/Carbone.h"
#include "layout/WindowPlacement.h"

TFormDessin* FormDessin = nullptr;

TFormDessin::TFormDessin(TComponent* owner) : TForm(owner)
{
    SetCaption("Dessin de la molécule");
    SetDesignBounds(675, 407, 302, 236);
    SetColor(clBtnFace);
    OnPaint = Handler(this, &TFormDessin::FormPaint);
    OnClose = Handler(this, &TFormDessin::FormClose);
    OnHide = Handler(this, &TFormDessin::FormHide);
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
        const TRect left{userPlace_->X, userPlace_->Y, userPlace_->X + width, userPlace_->Y + height};
        place = KeepInside(*userPlace_, width, height, WorkAreaAt(left));
    } else {
        place = PlaceBeside(anchorBounds, width, height, WorkAreaAt(anchorBounds));
    }
    SetPosition(place.X, place.Y);
    placedAt_ = place;
    ShowNoActivate();
}
