// DrawMolecule: the bonds of the last layout, painted on the drawing window.
#include "app/Carbone.h"
#include "layout/Dessine.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

int PixelOf(std::int32_t coordinate)
{
    const long long pixel = 30LL * coordinate + 40;
    return static_cast<int>(std::clamp<long long>(pixel, INT_MIN / 2, INT_MAX / 2));
}

// The drawing told in words, for a screen reader: how many carbons and bonds
// it shows, then the bonds in the order drawn, each carbon with its grid
// point. Past the first few bonds the list ends in an ellipsis, so that a
// big molecule costs no more text than a small one.
class DrawingDescription {
public:
    explicit DrawingDescription(long long carbons) : drawn_(static_cast<std::size_t>(carbons), false) {}

    void AddBond(std::int32_t first, const Atom& a, std::int32_t second, const Atom& b)
    {
        for (std::int32_t carbon : {first, second})
            if (!drawn_[static_cast<std::size_t>(carbon)]) {
                drawn_[static_cast<std::size_t>(carbon)] = true;
                ++carbons_;
            }
        if (bonds_ < kListedBonds) {
            list_ += bonds_ == 0 ? ": " : ", ";
            list_ += Carbon(first, a) + " – " + Carbon(second, b);
        } else if (bonds_ == kListedBonds) {
            list_ += ", …";
        }
        ++bonds_;
    }

    std::string Text() const
    {
        return Counted(carbons_, "carbone") + ", " + Counted(bonds_, "liaison") + list_;
    }

private:
    static constexpr long long kListedBonds = 20;

    static std::string Carbon(std::int32_t number, const Atom& atom)
    {
        if (!atom.placed)
            return IntToStr(number) + " (non placé)";
        return IntToStr(number) + " (" + IntToStr(atom.x) + ", " + IntToStr(atom.y) + ")";
    }

    static std::string Counted(long long count, const char* noun)
    {
        return IntToStr(count) + " " + noun + (count > 1 ? "s" : "");
    }

    std::vector<bool> drawn_;
    long long carbons_ = 0;
    long long bonds_ = 0;
    std::string list_;
};

}  // namespace

// Draws each of the first Nl bonds as a line between the pixel points of
// its carbons, then writes both numbers centred on their points, in bond
// order, so that later numbers cover earlier ones. A bond with a carbon that
// has no record in the last layout (loaded after it, negative, or above its
// Nc) is skipped: a paint never fails. The window's description then tells
// what was drawn.
void TCarboneForm::DrawMolecule()
{
    if (!Atoms) {
        FormDessin->SetAccessibleDescription("");
        return;
    }
    DrawingDescription description(Atoms->Count());
    TCanvas* canvas = FormDessin->Canvas();
    const long long drawable = Bonds ? std::min<long long>(Nl, Bonds->Count()) : 0;
    for (Counter = 0; Counter < drawable; ++Counter) {
        const Bond& bond = *(*Bonds)[Counter];
        if (bond.first < 0 || bond.first >= Atoms->Count() || bond.second < 0 || bond.second >= Atoms->Count())
            continue;
        const Atom& a = *(*Atoms)[bond.first];
        const Atom& b = *(*Atoms)[bond.second];
        description.AddBond(bond.first, a, bond.second, b);
        // A bond wholly outside what the window shows draws nothing: its
        // numbers are not even made (a carbon number is at most 11 bytes).
        if (!canvas->CanShowBetween(PixelOf(a.x), PixelOf(a.y), PixelOf(b.x), PixelOf(b.y), 11))
            continue;
        canvas->MoveTo(PixelOf(a.x), PixelOf(a.y));
        canvas->LineTo(PixelOf(b.x), PixelOf(b.y));
        SetTextAlign(canvas->Handle(), TA_CENTER);
        canvas->TextOut(PixelOf(a.x), PixelOf(a.y), IntToStr(bond.first));
        canvas->TextOut(PixelOf(b.x), PixelOf(b.y), IntToStr(bond.second));
    }
    FormDessin->SetAccessibleDescription(description.Text());
}
