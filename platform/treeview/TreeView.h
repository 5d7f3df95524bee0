// The tree view of the class library's ComCtrls unit, which ComCtrls.h
// includes: its nodes and the control that draws them.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/storage/LargeBlocks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TTreeNode;
class TTreeNodes;
class TTreeView;

// The nodes shown, one a row: as many as the tree has nodes.
using TTreeRows = std::vector<TTreeNode*, LargeBlockAllocator<TTreeNode*>>;

class TTreeNode {
public:
    // Made from the nodes' store at each call.
    std::string Text() const { return std::string(TextView()); }
    TTreeNode* Parent() const { return parent_; }
    // Counts and walks the children from the first, as the class library does.
    int Count() const;
    TTreeNode* Item(int index) const;
    int Level() const { return level_; }
    // The place among the parent's children (or the top level's).
    std::size_t Index() const;
    bool HasNextSibling() const { return nextSibling_ != nullptr; }
    // Opens the node, and with recurse all that lies below it.
    void Expand(bool recurse);
    void Collapse();
    bool Expanded() const { return expanded_ != 0; }

private:
    friend class TTreeNodes;
    friend class TTreeView;
    friend class TreeViewWidget;
    TTreeNode(TTreeNodes* owner, TTreeNode* parent, std::size_t textAt, std::size_t textLength, int textWidth);
    std::string_view TextView() const;
    // The next node in pre-order below stop (nullptr for all the tree),
    // entering the children only when into says so; nullptr past the end.
    TTreeNode* Next(const TTreeNode* stop, bool into) const;
    // One cache line a node: a million of them are touched when a tree is
    // made, and again when its rows are counted.
    TTreeNodes* owner_;
    TTreeNode* parent_;
    TTreeNode* firstChild_ = nullptr;
    TTreeNode* lastChild_ = nullptr;
    TTreeNode* nextSibling_ = nullptr;
    std::size_t textAt_;  // in the owner's text store
    std::uint32_t row_ = 0;  // the view's: the node's row while it shows
    int level_;
    int textWidth_;  // in the view's font: measured when the node is made and when the font changes
    std::uint32_t textLength_ : 31;
    std::uint32_t expanded_ : 1;
};

// The nodes of a tree view; the view owns them. Between BeginUpdate and
// EndUpdate the view is not refreshed, but Clear empties it at once, so
// that it never holds a node that is gone.
//
// A carbon tree has a node per carbon: the nodes lie side by side in a few
// large blocks, each at a fixed address for its whole life, linked to their
// parent, first and last child and next sibling, and their texts lie end
// to end in one store, so a million nodes cost a few dozen allocations.
class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* view) : view_(view) {}
    void Clear();
    // A new node at the end of the top level (the sibling only names the
    // level in the class library, and is not needed here).
    TTreeNode* Add(TTreeNode* sibling, std::string_view text);
    TTreeNode* AddChild(TTreeNode* parent, std::string_view text);
    int Count() const { return static_cast<int>(count_); }
    int TopLevelCount() const { return static_cast<int>(topLevel_.size()); }
    TTreeNode* TopLevel(int index) const { return topLevel_.at(static_cast<std::size_t>(index)); }
    // Every node, each before its children, children in order.
    std::vector<TTreeNode*> PreOrder() const;
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TTreeNode;
    friend class TTreeView;
    friend class TreeViewWidget;
    void Changed();
    // Tells assistive technology that the node opened or closed.
    void ExpansionChanged(TTreeNode* node);
    TTreeNode* First() const { return topLevel_.empty() ? nullptr : topLevel_.front(); }
    TTreeNode* Make(TTreeNode* parent, std::string_view text);
    // Calls visit on every node, in the order they were made.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        std::size_t left = count_;
        for (const Block& block : blocks_) {
            const std::size_t n = std::min(left, block.size);
            for (std::size_t i = 0; i < n; ++i)
                visit(block.nodes.get()[i]);
            left -= n;
        }
    }
    // Raw room for nodes, which need no destructor.
    struct Block {
        struct Free {
            std::size_t bytes;
            void operator()(TTreeNode* room) const { ReleaseLargeBlock(room, bytes); }
        };
        std::unique_ptr<TTreeNode, Free> nodes;
        std::size_t size;
    };
    TTreeView* view_;
    std::vector<Block> blocks_;
    std::size_t count_ = 0;
    std::size_t lastBlockUsed_ = 0;  // nodes made in the last block
    std::vector<char, LargeBlockAllocator<char>> texts_;
    std::vector<TTreeNode*> topLevel_;
    int updateCount_ = 0;
};

class TreeViewWidget;

// A tree of text nodes, drawn by the platform itself: it walks its nodes
// with loops only, so a tree as deep as a long carbon chain neither
// exhausts the stack nor slows down, and it paints only the rows that show.
class TTreeView : public TControl {
public:
    explicit TTreeView(TWinControl* parent);
    ~TTreeView() override;
    TTreeNodes* Items() { return items_.get(); }
    void SetIndent(int pixels);
    int Indent() const { return indent_; }
    // Dotted lines between nodes, lines and boxes also at the top level,
    // and the +/- boxes; all on by default.
    void SetShowLines(bool show);
    bool ShowLines() const { return showLines_; }
    void SetShowRoot(bool show);
    bool ShowRoot() const { return showRoot_; }
    void SetShowButtons(bool show);
    bool ShowButtons() const { return showButtons_; }
    // Opens every node; in a batch of its nodes, the view follows when the
    // batch ends.
    void FullExpand();
    TTreeNode* Selected() const { return selected_; }
    // Selects the node and scrolls it into view, both ways.
    void SetSelected(TTreeNode* node);

    // Platform side: the nodes shown, in order, one a row.
    const TTreeRows& Rows() const { return rows_; }
    // The row of a node, or -1 when one of its ancestors is closed.
    long long RowOf(const TTreeNode* node) const;

private:
    friend class TTreeNodes;
    friend class TreeViewWidget;
    TreeViewWidget* View() const;
    void Relayout();
    void NodesCleared();
    int TextWidthOf(std::string_view text) const;
    void MeasureTexts();
    std::unique_ptr<TTreeNodes> items_;
    TTreeRows rows_;
    TTreeNode* selected_ = nullptr;
    int indent_ = 19;
    bool showLines_ = true;
    bool showRoot_ = true;
    bool showButtons_ = true;
    int contentWidth_ = 0;
};
