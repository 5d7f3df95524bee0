// The carbon tree: "C" nodes rooted at carbon 1, following the slots.
#include "app/Carbone.h"

#include <vector>

void TCarboneForm::BuildCarbonTree()
{
    TTreeNodes* items = TreeView->Items();
    {
        // The nodes reach the view in one batch, also when the step fails.
        UpdateScope<TTreeNodes> batch(items);
        items->Clear();
        TTreeNode* root = items->Add(nullptr, "C1");
        root->Expand(true);
        const Atom& carbon1 = *(*Atoms)[1];
        for (std::int32_t slot : {carbon1.right, carbon1.left, carbon1.up, carbon1.down})
            if (slot != 0)
                AddTreeBranch(1, slot, root);
    }
    TreeView->FullExpand();
}

// Marks the parent, and unless the child has no neighbour or is marked
// already, adds its node under the parent's and follows all four of its
// slots in slot order, 0 or not. The calls run from an explicit stack in the
// order the nested calls would make them.
void TCarboneForm::AddTreeBranch(std::int32_t parent, std::int32_t child, TTreeNode* parentNode)
{
    struct Call {
        std::int32_t parent;
        std::int32_t child;
        TTreeNode* parentNode;
    };
    std::vector<Call> calls{{parent, child, parentNode}};
    while (!calls.empty()) {
        const Call call = calls.back();
        calls.pop_back();
        Atom& p = *(*Atoms)[call.parent];
        const Atom& c = *(*Atoms)[call.child];
        p.visited = 1;
        if (c.right == 0 && c.left == 0 && c.up == 0 && c.down == 0)
            continue;
        if (c.visited == 1)
            continue;
        TTreeNode* node = TreeView->Items()->AddChild(call.parentNode, "C" + IntToStr(call.child));
        for (std::int32_t slot : {c.down, c.up, c.left, c.right})  // pushed last first
            calls.push_back(Call{call.child, slot, node});
    }
}
