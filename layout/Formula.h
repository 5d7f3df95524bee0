// The skeletal formula the drawing window may show in place of the grid
// drawing: the loaded skeleton laid out by the chemistry engine, on another
// thread, and drawn with each carbon's number beside its vertex.
#pragma once

#include "chem/Molecule.h"
#include "molecule/Bond.h"
#include "platform/controls/Graphics.h"
#include "platform/storage/Lists.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TControl;

// The skeleton of a bond list and a carbon count, as the chemistry engine
// takes it.
chem::Skeleton ChemSkeleton(const TList<Bond>& bonds, std::int32_t carbons);

// Whether the skeleton's hydrocarbon (the carbons 1 to carbons, and every
// number above that the bonds name) has more than limit carbons. It stops
// counting past the limit, so a million bonds cost one pass.
bool HasMoreCarbonsThan(const chem::Skeleton& skeleton, std::int64_t limit);

class SkeletalFormula {
public:
    SkeletalFormula();
    ~SkeletalFormula();
    SkeletalFormula(const SkeletalFormula&) = delete;
    SkeletalFormula& operator=(const SkeletalFormula&) = delete;

    // No skeleton loaded: nothing to draw.
    void Clear();
    // Lays the skeleton out on a pool thread while a line says so; arrived
    // runs on the window's thread once the points are in, for a repaint. A
    // skeleton no hydrocarbon has, or one beyond the engine's limit, is
    // refused at once with the engine's reason, and nothing is computed. The
    // points that arrive for a skeleton replaced since are dropped. owner's
    // window going drops them too.
    void LayOut(chem::Skeleton skeleton, TControl* owner, std::function<void()> arrived);

    // Scaled to fit the area, a bond between 12 and 40 pixels long, centred;
    // what does not fit is clipped.
    void Paint(TCanvas& canvas, int width, int height) const;
    // What a screen reader gets: that it is the skeletal formula, of how
    // many carbons and bonds, or why there is none.
    std::string Description() const;

private:
    struct Drawn;
    enum class State { Empty, Laying, Drawn, Refused };
    // On the pool thread: the engine's points, with what the paint needs.
    static std::shared_ptr<const Drawn> MakeDrawn(const chem::Skeleton& skeleton, chem::Depiction& depiction);
    void Refuse(std::string reason);
    void PaintLines(TCanvas& canvas, const std::string& text, int width) const;

    State state_ = State::Empty;
    std::string reason_;
    std::shared_ptr<const Drawn> drawn_;
    std::uint64_t request_ = 0;  // the last layout asked for; older ones are stale
};
