// FillSlots: each carbon's four neighbour slots, filled from the bonds.
#include "app/Carbone.h"
#include "layout/BondsAhead.h"
#include "platform/storage/LargeBlocks.h"

#include <algorithm>
#include <vector>

namespace {

// For the slot that received the partner, the partner's slots that may take
// the back-link, in the order they are tried.
std::int32_t* BackLinkSlot(Atom& partner, int receivingSlot)
{
    std::int32_t* const candidates[4][3] = {
        {&partner.left, &partner.up, &partner.down},     // right
        {&partner.right, &partner.up, &partner.down},    // left
        {&partner.down, &partner.right, &partner.left},  // up
        {&partner.up, &partner.right, &partner.left},    // down
    };
    for (std::int32_t* slot : candidates[receivingSlot])
        if (*slot == 0)
            return slot;
    return nullptr;
}

}  // namespace

// Each carbon from 1 to Nc takes, in list order, the bonds whose first carbon
// it is. Only those bonds matter to it, so their partners are grouped per
// carbon in one pass over the list instead of scanning the whole list for
// every carbon.
void TCarboneForm::FillSlots()
{
    if (Nc < 1)
        return;
    const long long listed = Bonds ? Bonds->Count() : 0;
    const long long usable = std::min<long long>(std::max(Nl, 0), listed);

    // The partners of the usable bonds, grouped by first carbon (1..Nc), in list order.
    using Carbons = std::vector<std::int32_t, LargeBlockAllocator<std::int32_t>>;
    std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> start(static_cast<std::size_t>(Nc) + 2, 0);
    // Both passes over the bonds count and place them at random in arrays
    // of a carbon each: the places a few bonds ahead are asked for first.
    const auto askCarbon = [this](const auto& perCarbon, std::size_t shift) {
        return [this, &perCarbon, shift](const Bond& bond) {
            if (bond.first >= 1 && bond.first <= Nc)
                __builtin_prefetch(&perCarbon[static_cast<std::size_t>(bond.first) + shift]);
        };
    };
    if (Bonds)
        EachBondAhead(*Bonds, usable, askCarbon(start, 1), [this, &start](long long, const Bond& bond) {
            if (bond.first >= 1 && bond.first <= Nc)
                ++start[static_cast<std::size_t>(bond.first) + 1];
        });
    for (std::size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    Carbons partners(start.back());
    if (Bonds) {
        std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> fill(start.begin(), start.end() - 1);
        EachBondAhead(*Bonds, usable, askCarbon(fill, 0), [this, &fill, &partners](long long, const Bond& bond) {
            if (bond.first >= 1 && bond.first <= Nc)
                partners[fill[static_cast<std::size_t>(bond.first)]++] = bond.second;
        });
    }

    // The partners' records are read in no order: each is asked for a few
    // bonds ahead, so that their fetches from memory overlap.
    constexpr std::size_t kAhead = 16;
    const auto ask = [this, &partners](std::size_t k) {
        if (k < partners.size() && partners[k] >= 0 && partners[k] < Atoms->Count())
            __builtin_prefetch((*Atoms)[partners[k]]);
    };
    for (std::size_t k = 0; k < kAhead; ++k)
        ask(k);
    for (long long carbon = 1; carbon <= Nc; ++carbon) {
        Counter = static_cast<std::int32_t>(carbon);
        Atom& current = *(*Atoms)[carbon];
        for (std::uint32_t k = start[static_cast<std::size_t>(carbon)]; k < start[static_cast<std::size_t>(carbon) + 1]; ++k) {
            ask(k + kAhead);
            const std::int32_t partner = partners[k];
            if (partner == current.right && partner == current.left && partner == current.up && partner == current.down)
                continue;
            std::int32_t* const slots[4] = {&current.right, &current.left, &current.up, &current.down};
            int receiving = 0;
            while (receiving < 4 && *slots[receiving] != 0)
                ++receiving;
            if (receiving == 4)
                continue;
            *slots[receiving] = partner;
            if (std::int32_t* back = BackLinkSlot(*(*Atoms)[partner], receiving))
                *back = Counter;
        }
        // An Nl above the list's size fails when the scan for the first
        // carbon runs past the list's end.
        if (carbon == 1 && Nl > listed)
            RaiseListIndexError(listed);
    }
}
