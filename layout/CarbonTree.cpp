// The carbon tree: "C" nodes rooted at carbon 1, following the slots.
#include "app/Carbone.h"
#include "platform/storage/LargeBlocks.h"

#include <charconv>
#include <string_view>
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
        TreeView->FullExpand();  // not on a failure: the nodes made stay as they were
    }
}

// Marks the parent, and unless the child has no neighbour or is marked
// already, adds its node under the parent's and follows all four of its
// slots in slot order, 0 or not. The calls run from an explicit stack in the
// order the nested calls would make them: one frame for each node on the
// way down, which goes through its four slots itself.
void TCarboneForm::AddTreeBranch(std::int32_t parent, std::int32_t child, TTreeNode* parentNode)
{
    struct Frame {
        std::int32_t carbon;
        int nextSlot;  // 0 right, 1 left, 2 up, 3 down, 4 done
        TTreeNode* node;
    };
    TTreeNodes* items = TreeView->Items();
    std::vector<Frame, LargeBlockAllocator<Frame>> frames;
    // A call into child, from parent whose node is parentNode; true when it
    // added a node, which is then to be followed.
    auto call = [&](std::int32_t from, std::int32_t to, TTreeNode* fromNode) {
        (*Atoms)[from]->visited = 1;
        const Atom& c = *(*Atoms)[to];
        if (c.right == 0 && c.left == 0 && c.up == 0 && c.down == 0)
            return;
        if (c.visited == 1)
            return;
        char text[16] = {'C'};
        const char* end = std::to_chars(text + 1, text + sizeof text, to).ptr;
        TTreeNode* node = items->AddChild(fromNode, std::string_view(text, static_cast<std::size_t>(end - text)));
        if (frames.empty())
            frames.reserve(static_cast<std::size_t>(Atoms->Count()));
        frames.push_back(Frame{to, 0, node});
    };
    call(parent, child, parentNode);
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.nextSlot == 4) {
            frames.pop_back();
            continue;
        }
        const Atom& c = *(*Atoms)[frame.carbon];
        const int slot = frame.nextSlot++;
        const std::int32_t to = slot == 0 ? c.right : slot == 1 ? c.left : slot == 2 ? c.up : c.down;
        call(frame.carbon, to, frame.node);  // may move the frames: frame is not used after this
    }
}
