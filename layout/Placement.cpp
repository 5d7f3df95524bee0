// Placement of the carbons on the grid: PlaceFromRoot and PlaceNeighbours.
#include "app/Carbone.h"
#include "layout/Placement.h"

#include <vector>

namespace {

void Place(Atom& atom, std::int32_t x, std::int32_t y, PlacementMemo& memo)
{
    atom.x = x;
    atom.y = y;
    if (!atom.placed) {
        atom.placed = true;
        ++memo.placements;
    }
}

}  // namespace

void TCarboneForm::PlaceFromRoot(PlacementMemo& memo)
{
    Atom& root = *(*Atoms)[1];
    const std::int32_t slots[4] = {root.right, root.left, root.up, root.down};
    Place(root, 0, 0, memo);
    for (std::int32_t slot : slots)
        if (slot != 0)
            PlaceNeighbours(1, slot, memo);
}

// The child's slots are visited left, right, up, down. A slot naming another
// carbon than the parent leads further down; the slot naming the parent
// places the child beside the parent, if the child has no point yet and the
// parent has one. The descent runs on an explicit stack, one frame a call.
void TCarboneForm::PlaceNeighbours(std::int32_t parent, std::int32_t child, PlacementMemo& memo)
{
    auto& calls = memo.frames;
    auto enter = [&](std::int32_t p, std::int32_t c) {
        PlacementMemo::Descent& descent = memo.Of(p, c, *Atoms);
        if (descent == PlacementMemo::kRunning)
            return;
        if (memo.ringFree && !(*Atoms)[p]->placed)
            return;
        if (descent == PlacementMemo::IdleAt(memo.placements))
            return;
        if (calls.capacity() == 0)
            calls.reserve(static_cast<std::size_t>(Atoms->Count()));  // no descent goes deeper than the carbons
        calls.push_back(PlacementMemo::Frame{p, c, &descent, memo.placements, 0});
        descent = PlacementMemo::kRunning;
    };
    calls.clear();
    enter(parent, child);

    while (!calls.empty()) {
        PlacementMemo::Frame& call = calls.back();
        if (call.nextSlot == 4) {
            *call.descent =
                memo.placements == call.placementsAtStart ? PlacementMemo::IdleAt(memo.placements) : PlacementMemo::kNeverIdle;
            calls.pop_back();
            continue;
        }
        Atom& c = *(*Atoms)[call.child];
        const int slot = call.nextSlot++;
        const std::int32_t value = slot == 0 ? c.left : slot == 1 ? c.right : slot == 2 ? c.up : c.down;
        if (value == 0)
            continue;
        if (value != call.parent) {
            enter(call.child, value);  // may move the frames: call is not used after this
            continue;
        }
        const Atom& p = *(*Atoms)[call.parent];
        if (c.placed || !p.placed)
            continue;
        switch (slot) {
        case 0: Place(c, p.x + 1, p.y, memo); break;
        case 1: Place(c, p.x - 1, p.y, memo); break;
        case 2: Place(c, p.x, p.y + 1, memo); break;
        default: Place(c, p.x, p.y - 1, memo); break;
        }
    }
}
