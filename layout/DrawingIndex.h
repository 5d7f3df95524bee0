// The bonds a paint may draw, found by where they lie, and the drawing's description.
#pragma once

#include "layout/Atom.h"
#include "molecule/Bond.h"
#include "platform/controls/Graphics.h"
#include "platform/storage/LargeBlocks.h"
#include "platform/storage/Lists.h"

#include <cstdint>
#include <string>
#include <vector>

// The pixel point of a grid coordinate.
int PixelOf(std::int32_t coordinate);

// Whether both carbons of the bond have a record in the layout.
inline bool HasRecords(const Bond& bond, const TList<Atom>& atoms)
{
    return bond.first >= 0 && bond.first < atoms.Count() && bond.second >= 0 && bond.second < atoms.Count();
}

// A paint draws each bond whose line or numbers can show, in bond order. A
// million bonds read one by one, each with two carbons read at random, is a
// tenth of a second and more, so the bonds of one layout and one bond list are
// sorted once by the rows of the drawing they start in, and a paint reads only
// the rows near what shows. The few long bonds (to an unplaced carbon, far
// away) are kept apart and tried at every paint. The description a screen
// reader gets is made at the same time: it tells every bond, shown or not.
class DrawingIndex {
public:
    // Indexes the first drawable bonds that have both carbons in atoms.
    DrawingIndex(const TList<Bond>& bonds, const TList<Atom>& atoms, long long drawable);

    // Whether this index was made of these lists at these counts.
    bool Serves(const TList<Bond>& bonds, const TList<Atom>& atoms, long long drawable) const
    {
        return &bonds == bonds_ && &atoms == atoms_ && drawable == drawable_ && bonds.Count() == bondCount_ &&
               atoms.Count() == atomCount_;
    }
    const std::string& Description() const { return description_; }
    // The bonds whose two points' box meets the area, in ascending order of
    // their index, with perhaps a few more.
    std::vector<std::uint32_t> BondsMeeting(const TReachArea& area) const;

private:
    // Rows and columns of 256 pixels: a grid bond is 30.
    static constexpr int kCellShift = 8;
    struct Placed {
        std::uint64_t cell;  // row, then column, of the box's top left corner
        std::uint32_t bond;
    };
    static std::uint64_t CellKey(long long x, long long y);

    const TList<Bond>* bonds_;
    const TList<Atom>* atoms_;
    long long drawable_;
    TListIndex bondCount_;
    TListIndex atomCount_;
    std::vector<Placed, LargeBlockAllocator<Placed>> placed_;  // the bonds of at most one cell across, by cell then bond
    std::vector<std::uint32_t> longer_;   // the others, in bond order
    std::string description_;
};
