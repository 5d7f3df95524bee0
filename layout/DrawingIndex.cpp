// The drawing's index of bonds by cell, and its description.
#include "layout/DrawingIndex.h"
#include "layout/BondsAhead.h"
#include "platform/system/SysUtils.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

int PixelOf(std::int32_t coordinate)
{
    const long long pixel = 30LL * coordinate + 40;
    return static_cast<int>(std::clamp<long long>(pixel, INT_MIN / 2, INT_MAX / 2));
}

namespace {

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

std::uint64_t DrawingIndex::CellKey(long long x, long long y)
{
    // Pixels lie within half the int range either way: shifted to be
    // positive, a row and a column fit 32 bits each.
    const auto row = static_cast<std::uint64_t>((y >> kCellShift) + (std::int64_t{1} << 31));
    const auto column = static_cast<std::uint64_t>((x >> kCellShift) + (std::int64_t{1} << 31));
    return row << 32 | column;
}

DrawingIndex::DrawingIndex(const TList<Bond>& bonds, const TList<Atom>& atoms, long long drawable)
    : bonds_(&bonds), atoms_(&atoms), drawable_(drawable), bondCount_(bonds.Count()), atomCount_(atoms.Count())
{
    DrawingDescription description(atoms.Count());
    constexpr long long kCell = 1LL << kCellShift;
    // Room for every bond at once: at a million bonds, growing the array
    // step by step would copy it and touch fresh memory several times over.
    placed_.reserve(static_cast<std::size_t>(std::clamp<long long>(drawable, 0, bonds.Count())));
    // The carbons' records are read in no order but the chain's: those of a
    // bond a few bonds ahead are asked for, so that their fetches from
    // memory overlap.
    const auto ask = [&atoms](const Bond& bond) {
        if (HasRecords(bond, atoms)) {
            __builtin_prefetch(atoms[bond.first]);
            __builtin_prefetch(atoms[bond.second]);
        }
    };
    EachBondAhead(bonds, drawable, ask, [&](long long i, const Bond& bond) {
        if (!HasRecords(bond, atoms))
            return;
        const Atom& a = *atoms[bond.first];
        const Atom& b = *atoms[bond.second];
        description.AddBond(bond.first, a, bond.second, b);
        const long long x1 = PixelOf(a.x), y1 = PixelOf(a.y), x2 = PixelOf(b.x), y2 = PixelOf(b.y);
        const auto index = static_cast<std::uint32_t>(i);
        if (std::abs(x2 - x1) < kCell && std::abs(y2 - y1) < kCell)
            placed_.push_back(Placed{CellKey(std::min(x1, x2), std::min(y1, y2)), index});
        else
            longer_.push_back(index);
    });
    // A chain laid out along a row comes in order already.
    const auto before = [](const Placed& p, const Placed& q) { return p.cell != q.cell ? p.cell < q.cell : p.bond < q.bond; };
    if (!std::is_sorted(placed_.begin(), placed_.end(), before))
        std::sort(placed_.begin(), placed_.end(), before);
    description_ = description.Text();
}

std::vector<std::uint32_t> DrawingIndex::BondsMeeting(const TReachArea& area) const
{
    // A bond of the index starts at most one cell before its far end, so a
    // bond that meets the area starts in a cell of its rows and columns, or
    // the row or column before.
    constexpr long long kCell = 1LL << kCellShift;
    const long long left = std::max<long long>(area.Left - kCell, INT_MIN / 2);
    const long long top = std::max<long long>(area.Top - kCell, INT_MIN / 2);
    const long long right = std::min<long long>(area.Right, INT_MAX / 2);
    const long long bottom = std::min<long long>(area.Bottom, INT_MAX / 2);
    std::vector<std::uint32_t> found;
    if (left <= right && top <= bottom) {
        const auto byCell = [](const Placed& p, std::uint64_t cell) { return p.cell < cell; };
        for (long long y = top; (y >> kCellShift) <= (bottom >> kCellShift); y += kCell) {
            const auto from = std::lower_bound(placed_.begin(), placed_.end(), CellKey(left, y), byCell);
            for (auto p = from; p != placed_.end() && p->cell <= CellKey(right, y); ++p)
                found.push_back(p->bond);
        }
    }
    const std::size_t fromCells = found.size();
    found.insert(found.end(), longer_.begin(), longer_.end());
    std::sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(fromCells));
    std::inplace_merge(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(fromCells), found.end());
    return found;
}
