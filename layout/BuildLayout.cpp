// BuildLayout: a record per carbon, the slots, the carbon tree and both placement passes.
#include "app/Carbone.h"
#include "layout/Placement.h"
#include "platform/storage/LargeBlocks.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Whether the links the slots make between carbons (a link however many
// slots name it, in one direction or both) form no ring, self-links included.
bool SlotsFormNoRing(const TList<Atom>& atoms)
{
    std::vector<std::int32_t, LargeBlockAllocator<std::int32_t>> group(static_cast<std::size_t>(atoms.Count()));
    std::iota(group.begin(), group.end(), 0);
    auto find = [&group](std::int32_t c) {
        while (group[static_cast<std::size_t>(c)] != c)
            c = group[static_cast<std::size_t>(c)] = group[static_cast<std::size_t>(group[static_cast<std::size_t>(c)])];
        return c;
    };
    auto names = [](const Atom& a, std::int32_t v) { return a.right == v || a.left == v || a.up == v || a.down == v; };
    for (std::int32_t c = 1; c < atoms.Count(); ++c) {
        const Atom& atom = *atoms[c];
        const std::int32_t slots[4] = {atom.right, atom.left, atom.up, atom.down};
        for (int i = 0; i < 4; ++i) {
            const std::int32_t v = slots[i];
            if (v == 0 || std::find(slots, slots + i, v) != slots + i)
                continue;  // empty, or a link this carbon already counted
            if (v == c)
                return false;
            if (v < c && names(*atoms[v], c))
                continue;  // counted from the other side
            const std::int32_t a = find(c);
            const std::int32_t b = find(v);
            if (a == b)
                return false;
            // The higher root goes under the lower: carbons come in rising
            // order, so a group's root stays its lowest carbon and a newly
            // met carbon hangs right under it, whatever the numbering.
            group[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }
    return true;
}

}  // namespace

void TCarboneForm::BuildLayout()
{
    // One record per carbon number, 0 to Nc (none for a negative Nc). A count
    // the machine cannot hold is refused before the first record is made.
    Atoms->SetCapacity(static_cast<long long>(Nc) + 1);
    for (long long carbon = 0; carbon <= Nc; ++carbon) {
        Counter = static_cast<std::int32_t>(carbon);
        Atoms->AddNew();
    }
    FillSlots();
    BuildCarbonTree();
    // Both passes share what the descent remembers; it lives for this build
    // alone, whether the build ends or fails.
    PlacementMemo memo;
    memo.ringFree = SlotsFormNoRing(*Atoms);
    PlaceFromRoot(memo);
    PlaceFromRoot(memo);
}
