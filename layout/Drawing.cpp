// DrawMolecule: the bonds of the last layout, painted on the drawing window.
#include "app/Carbone.h"
#include "layout/Dessine.h"

#include <algorithm>
#include <climits>

namespace {

int PixelOf(std::int32_t coordinate)
{
    const long long pixel = 30LL * coordinate + 40;
    return static_cast<int>(std::clamp<long long>(pixel, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

// Draws each of the first Nl bonds as a line between the pixel points of
// its carbons, then writes both numbers centred on their points, in bond
// order, so that later numbers cover earlier ones. A bond with a carbon that
// has no record in the last layout (loaded after it, negative, or above its
// Nc) is skipped: a paint never fails.
void TCarboneForm::DrawMolecule()
{
    if (!Atoms)
        return;
    TCanvas* canvas = FormDessin->Canvas();
    const long long drawable = Bonds ? std::min<long long>(Nl, Bonds->Count()) : 0;
    for (Counter = 0; Counter < drawable; ++Counter) {
        const Bond& bond = *(*Bonds)[Counter];
        if (bond.first < 0 || bond.first >= Atoms->Count() || bond.second < 0 || bond.second >= Atoms->Count())
            continue;
        const Atom& a = *(*Atoms)[bond.first];
        const Atom& b = *(*Atoms)[bond.second];
        canvas->MoveTo(PixelOf(a.x), PixelOf(a.y));
        canvas->LineTo(PixelOf(b.x), PixelOf(b.y));
        SetTextAlign(canvas->Handle(), TA_CENTER);
        canvas->TextOut(PixelOf(a.x), PixelOf(a.y), IntToStr(bond.first));
        canvas->TextOut(PixelOf(b.x), PixelOf(b.y), IntToStr(bond.second));
    }
}
