// The drawing switch "Dessine", BuildLayout and the neighbour slots.
#include "app/Carbone.h"
#include "layout/Dessine.h"
#include "layout/Placement.h"

#include <algorithm>
#include <numeric>

#include <vector>

void TCarboneForm::CBAfficheDessinClick(TObject*)
{
    if (!CBAfficheDessin->Checked()) {
        TreeView->SetVisible(false);
        Splitter1->SetVisible(false);
        FormDessin->Hide();
        return;
    }
    if (Nc == 0) {
        Application->MessageBox("Données non chargées ", "Data Error", MB_ICONERROR);
        CBAfficheDessin->SetChecked(false);  // runs this handler again, unchecked
        return;
    }
    DrawnBonds.reset();
    Atoms.reset();  // the list releases its records
    Atoms = std::make_unique<TList<Atom>>();
    TreeView->SetVisible(true);
    Splitter1->SetVisible(true);
    {
        // A paint while the layout is built (the tree view's fill lets the
        // window system in) would keep a half-built drawing.
        struct ForgetDrawing {
            TCarboneForm& form;
            ~ForgetDrawing() { form.DrawnBonds.reset(); }
        } forget{*this};
        BuildLayout();
    }
    FormDessin->Invalidate();
    ShowDrawingWindow();
}

// The drawing window opens beside the main window, or where the user last
// left it, and stays where the user puts it while it is open. It never takes
// the keyboard focus from the main window.
void TCarboneForm::ShowDrawingWindow()
{
    if (!FormDessin->Showing())
        FormDessin->ShowBeside(*this);
}

namespace {

// Whether the links the slots make between carbons (a link however many
// slots name it, in one direction or both) form no ring, self-links included.
bool SlotsFormNoRing(const TList<Atom>& atoms)
{
    std::vector<std::int32_t> group(static_cast<std::size_t>(atoms.Count()));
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
            group[static_cast<std::size_t>(a)] = b;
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
// it is. Only those bonds matter to it, so they are grouped per carbon in one
// pass over the list instead of scanning the whole list for every carbon.
void TCarboneForm::FillSlots()
{
    if (Nc < 1)
        return;
    const long long listed = Bonds ? Bonds->Count() : 0;
    const long long usable = std::min<long long>(std::max(Nl, 0), listed);

    // Positions of the usable bonds, grouped by first carbon (1..Nc), in list order.
    std::vector<std::uint32_t> start(static_cast<std::size_t>(Nc) + 2, 0);
    for (long long i = 0; i < usable; ++i) {
        const std::int32_t first = (*Bonds)[i]->first;
        if (first >= 1 && first <= Nc)
            ++start[static_cast<std::size_t>(first) + 1];
    }
    for (std::size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    std::vector<std::uint32_t> positions(start.back());
    {
        std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
        for (long long i = 0; i < usable; ++i) {
            const std::int32_t first = (*Bonds)[i]->first;
            if (first >= 1 && first <= Nc)
                positions[fill[static_cast<std::size_t>(first)]++] = static_cast<std::uint32_t>(i);
        }
    }

    for (long long carbon = 1; carbon <= Nc; ++carbon) {
        Counter = static_cast<std::int32_t>(carbon);
        Atom& current = *(*Atoms)[carbon];
        for (std::uint32_t k = start[static_cast<std::size_t>(carbon)]; k < start[static_cast<std::size_t>(carbon) + 1]; ++k) {
            const std::int32_t partner = (*Bonds)[positions[k]]->second;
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
