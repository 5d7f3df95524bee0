// The tree view of the class library's ComCtrls unit, which ComCtrls.h
// includes: its nodes and the control that draws them.
#pragma once

#include "platform/controls/Controls.h"

#include <memory>
#include <string>
#include <vector>

class TTreeNodes;
class TTreeView;

class TTreeNode {
public:
    const std::string& Text() const { return text_; }
    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    int Level() const { return level_; }
    // The place among the parent's children (or the top level's).
    std::size_t Index() const { return index_; }
    bool HasNextSibling() const;
    // Opens the node, and with recurse all that lies below it.
    void Expand(bool recurse);
    void Collapse();
    bool Expanded() const { return expanded_; }

private:
    friend class TTreeNodes;
    friend class TTreeView;
    friend class TreeViewWidget;
    TTreeNode(TTreeNodes* owner, TTreeNode* parent, std::string text, std::size_t index, int textWidth);
    TTreeNodes* owner_;
    TTreeNode* parent_;
    std::string text_;
    int level_;
    int textWidth_;  // in the view's font: measured when the node is made and when the font changes
    bool expanded_ = false;
    std::size_t index_;
    std::size_t row_ = 0;  // the view's: the node's row while it shows
    std::vector<TTreeNode*> children_;
};

// The nodes of a tree view; the view owns them. Between BeginUpdate and
// EndUpdate the view is not refreshed, but Clear empties it at once, so
// that it never holds a node that is gone.
class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* view) : view_(view) {}
    void Clear();
    // A new node at the end of the top level (the sibling only names the
    // level in the original, and is not needed here).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    int Count() const { return static_cast<int>(nodes_.size()); }
    int TopLevelCount() const { return static_cast<int>(topLevel_.size()); }
    TTreeNode* TopLevel(int index) const { return topLevel_.at(static_cast<std::size_t>(index)); }
    // Every node, each before its children, children in order.
    std::vector<TTreeNode*> PreOrder() const;
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TTreeNode;
    friend class TTreeView;
    void Changed();
    TTreeView* view_;
    std::vector<std::unique_ptr<TTreeNode>> nodes_;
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
    void FullExpand();
    TTreeNode* Selected() const { return selected_; }
    // Selects the node and scrolls it into view, both ways.
    void SetSelected(TTreeNode* node);

    // Platform side: the nodes shown, in order, one a row.
    const std::vector<TTreeNode*>& Rows() const { return rows_; }
    // The row of a node, or -1 when one of its ancestors is closed.
    long long RowOf(const TTreeNode* node) const;

private:
    friend class TTreeNodes;
    friend class TreeViewWidget;
    TreeViewWidget* View() const;
    void Relayout();
    void NodesCleared();
    int TextWidthOf(const std::string& text) const;
    void MeasureTexts();
    std::unique_ptr<TTreeNodes> items_;
    std::vector<TTreeNode*> rows_;
    TTreeNode* selected_ = nullptr;
    int indent_ = 19;
    bool showLines_ = true;
    bool showRoot_ = true;
    bool showButtons_ = true;
    int contentWidth_ = 0;
};
