// The nodes of a tree view: a store of text nodes the view shows.
#include "platform/treeview/TreeView.h"

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent, std::string text, std::size_t index, int textWidth)
    : owner_(owner), parent_(parent), text_(std::move(text)), level_(parent ? parent->level_ + 1 : 0),
      textWidth_(textWidth), index_(index)
{
}

bool TTreeNode::HasNextSibling() const
{
    const std::size_t siblings = parent_ ? parent_->children_.size() : owner_->topLevel_.size();
    return index_ + 1 < siblings;
}

void TTreeNode::Expand(bool recurse)
{
    expanded_ = true;
    if (recurse) {
        std::vector<TTreeNode*> pending(children_.begin(), children_.end());
        while (!pending.empty()) {
            TTreeNode* node = pending.back();
            pending.pop_back();
            node->expanded_ = true;
            pending.insert(pending.end(), node->children_.begin(), node->children_.end());
        }
    }
    owner_->Changed();
}

void TTreeNode::Collapse()
{
    expanded_ = false;
    owner_->Changed();
}

void TTreeNodes::Clear()
{
    // The view lets go of the nodes before they are freed, batch or not.
    view_->NodesCleared();
    topLevel_.clear();
    nodes_.clear();
    Changed();
}

TTreeNode* TTreeNodes::Add(TTreeNode*, const std::string& text)
{
    nodes_.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, nullptr, text, topLevel_.size(), view_->TextWidthOf(text))));
    topLevel_.push_back(nodes_.back().get());
    Changed();
    return nodes_.back().get();
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text)
{
    if (!parent)
        return Add(nullptr, text);
    nodes_.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, parent, text, parent->children_.size(), view_->TextWidthOf(text))));
    parent->children_.push_back(nodes_.back().get());
    Changed();
    return nodes_.back().get();
}

std::vector<TTreeNode*> TTreeNodes::PreOrder() const
{
    std::vector<TTreeNode*> order;
    order.reserve(nodes_.size());
    std::vector<TTreeNode*> pending(topLevel_.rbegin(), topLevel_.rend());
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        order.push_back(node);
        pending.insert(pending.end(), node->children_.rbegin(), node->children_.rend());
    }
    return order;
}

void TTreeNodes::BeginUpdate()
{
    ++updateCount_;
}

void TTreeNodes::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed();
}

void TTreeNodes::Changed()
{
    if (updateCount_ == 0)
        view_->Relayout();
}
