// The drawing of the last layout: its index and description, made when the
// bonds or the layout change, and DrawMolecule, which paints from them.
#include "app/Carbone.h"
#include "layout/FormDessin.h"
#include "layout/DrawingIndex.h"

#include <algorithm>

void TCarboneForm::IndexDrawing()
{
    DrawnBonds.reset();
    const TList<Bond>& bonds = LoadedBonds();
    const long long drawable = std::min<long long>(Nl, bonds.Count());
    DrawnBonds = std::make_unique<DrawingIndex>(bonds, *Atoms, drawable);
    // The form's loop counter ends past the bonds gone through, as after
    // every other loop of the window.
    Counter = static_cast<std::int32_t>(std::max<long long>(drawable, 0));
    FormDessin->SetDrawingDescription(DrawnBonds->Description());
}

void TCarboneForm::DropDrawing()
{
    DrawnBonds.reset();
    FormDessin->SetDrawingDescription("");
}

// A ticked "Dessine" shows the new bonds on the layout it made, at once;
// an unticked one hides the window, and ticking it lays the molecule out
// again, so its index would never be read. The formula, when the window
// shows it, is laid out anew.
void TCarboneForm::DrawingFollowsBonds()
{
    if (Atoms && CBAfficheDessin->Checked())
        IndexDrawing();
    else
        DropDrawing();
    FormDessin->BondsReplaced();
}

// Draws each of the first Nl bonds as a line between the pixel points of
// its carbons, then writes both numbers centred on their points, in bond
// order, so that later numbers cover earlier ones. A bond with a carbon that
// has no record in the last layout (loaded after it, negative, or above its
// Nc) is skipped: a paint never fails. The index, and the description that
// tells what is drawn, were made when the bonds or the layout last changed:
// a paint only reads them.
void TCarboneForm::DrawMolecule()
{
    if (!Atoms || !DrawnBonds)
        return;
    const TList<Bond>& bonds = LoadedBonds();
    // An index of other lists than these would name bonds that are gone.
    if (!DrawnBonds->Serves(bonds, *Atoms, std::min<long long>(Nl, bonds.Count())))
        return;
    TCanvas* canvas = FormDessin->Canvas();
    // A bond wholly outside what the window shows draws nothing: its
    // numbers are not even made (a carbon number is at most 11 bytes).
    if (const std::optional<TReachArea> area = canvas->ReachArea(11))
        for (const std::uint32_t index : DrawnBonds->BondsMeeting(*area)) {
            const Bond& bond = *bonds[index];
            if (!HasRecords(bond, *Atoms))
                continue;  // never the case while the index serves these lists
            const Atom& a = *(*Atoms)[bond.first];
            const Atom& b = *(*Atoms)[bond.second];
            if (!area->Meets(PixelOf(a.x), PixelOf(a.y), PixelOf(b.x), PixelOf(b.y)))
                continue;
            canvas->MoveTo(PixelOf(a.x), PixelOf(a.y));
            canvas->LineTo(PixelOf(b.x), PixelOf(b.y));
            SetTextAlign(canvas->Handle(), TA_CENTER);
            canvas->TextOut(PixelOf(a.x), PixelOf(a.y), IntToStr(bond.first));
            canvas->TextOut(PixelOf(b.x), PixelOf(b.y), IntToStr(bond.second));
        }
}
