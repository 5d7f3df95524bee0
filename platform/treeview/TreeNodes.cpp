// The nodes of a tree view: a store of text nodes the view shows.
#include "platform/private/TreeViewWidget.h"

#include <climits>
#include <new>
#include <stdexcept>
#include <type_traits>

static_assert(std::is_trivially_destructible_v<TTreeNode>, "the blocks free their nodes without destroying them");
static_assert(sizeof(void*) != 8 || sizeof(TTreeNode) == 64, "a node takes one cache line");

namespace {

// The first block is small, so that a small tree costs little; each next
// one doubles, up to a few huge pages.
constexpr std::size_t kFirstBlock = 64;
constexpr std::size_t kLargestBlock = 4 * kLargeBlockBytes / sizeof(TTreeNode);
// A node's text length takes 31 bits, and the rows, counted in an int by the
// API, 32.
constexpr std::uint32_t kLongestText = 0x7fffffff;
constexpr std::size_t kMostNodes = INT_MAX;

}  // namespace

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent, std::size_t textAt, std::size_t textLength, int textWidth)
    : owner_(owner), parent_(parent), textAt_(textAt), level_(parent ? parent->level_ + 1 : 0), textWidth_(textWidth),
      textLength_(static_cast<std::uint32_t>(textLength) & kLongestText), expanded_(0)
{
}

std::string_view TTreeNode::TextView() const
{
    return std::string_view(owner_->texts_.data() + textAt_, textLength_);
}

std::size_t TTreeNode::Index() const
{
    const TTreeNode* sibling = parent_ ? parent_->firstChild_ : owner_->First();
    std::size_t index = 0;
    for (; sibling != this; sibling = sibling->nextSibling_)
        ++index;
    return index;
}

int TTreeNode::Count() const
{
    int count = 0;
    for (const TTreeNode* child = firstChild_; child; child = child->nextSibling_)
        ++count;
    return count;
}

TTreeNode* TTreeNode::Item(int index) const
{
    TTreeNode* child = index < 0 ? nullptr : firstChild_;
    for (int i = 0; child && i < index; ++i)
        child = child->nextSibling_;
    if (!child)
        throw std::out_of_range("TTreeNode::Item");
    return child;
}

// The walk needs no stack: from a node without a next sibling it climbs to
// the nearest ancestor that has one, never above stop.
TTreeNode* TTreeNode::Next(const TTreeNode* stop, bool into) const
{
    if (into && firstChild_)
        return firstChild_;
    const TTreeNode* node = this;
    while (node != stop && !node->nextSibling_)
        node = node->parent_;
    return node == stop || !node ? nullptr : node->nextSibling_;
}

void TTreeNode::Expand(bool recurse)
{
    const bool opens = !expanded_;
    expanded_ = 1;
    if (recurse)
        for (TTreeNode* node = Next(this, true); node; node = node->Next(this, true))
            node->expanded_ = 1;
    owner_->Changed();
    // The branches opened below it are told by the rows that appear.
    if (opens)
        owner_->ExpansionChanged(this);
}

void TTreeNode::Collapse()
{
    const bool closes = expanded_;
    expanded_ = 0;
    owner_->Changed();
    if (closes)
        owner_->ExpansionChanged(this);
}

void TTreeNodes::Clear()
{
    // The view lets go of the nodes before they are freed, batch or not.
    view_->NodesCleared();
    topLevel_.clear();
    blocks_.clear();
    count_ = 0;
    lastBlockUsed_ = 0;
    decltype(texts_)().swap(texts_);
    Changed();
}

// Everything that can fail comes before the node is linked in: a node that
// cannot be made leaves the tree as it was.
TTreeNode* TTreeNodes::Make(TTreeNode* parent, std::string_view text)
{
    if (text.size() > kLongestText || count_ >= kMostNodes)
        throw std::length_error("TTreeNodes: no room for the node");
    if (blocks_.empty() || lastBlockUsed_ == blocks_.back().size) {
        const std::size_t size = blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().size, kLargestBlock);
        const std::size_t bytes = size * sizeof(TTreeNode);
        blocks_.push_back(Block{std::unique_ptr<TTreeNode, Block::Free>(
                                    static_cast<TTreeNode*>(AllocateLargeBlock(bytes)), Block::Free{bytes}),
                                size});
        lastBlockUsed_ = 0;
    }
    const std::size_t textAt = texts_.size();
    const int width = view_->TextWidthOf(text);
    texts_.insert(texts_.end(), text.begin(), text.end());
    TTreeNode* node =
        new (blocks_.back().nodes.get() + lastBlockUsed_) TTreeNode(this, parent, textAt, text.size(), width);
    ++lastBlockUsed_;
    ++count_;
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode*, std::string_view text)
{
    if (topLevel_.size() == topLevel_.capacity())
        topLevel_.reserve(std::max<std::size_t>(8, 2 * topLevel_.size()));
    TTreeNode* node = Make(nullptr, text);
    if (!topLevel_.empty())
        topLevel_.back()->nextSibling_ = node;
    topLevel_.push_back(node);
    Changed();
    return node;
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, std::string_view text)
{
    if (!parent)
        return Add(nullptr, text);
    TTreeNode* node = Make(parent, text);
    if (parent->lastChild_)
        parent->lastChild_->nextSibling_ = node;
    else
        parent->firstChild_ = node;
    parent->lastChild_ = node;
    Changed();
    return node;
}

std::vector<TTreeNode*> TTreeNodes::PreOrder() const
{
    std::vector<TTreeNode*> order;
    order.reserve(count_);
    for (TTreeNode* node = First(); node; node = node->Next(nullptr, true))
        order.push_back(node);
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

void TTreeNodes::ExpansionChanged(TTreeNode* node)
{
    // A node without children opens or closes nothing a user could see.
    if (node->firstChild_)
        view_->View()->AnnounceExpansion(node);
}

void TTreeNodes::Changed()
{
    if (updateCount_ == 0)
        view_->Relayout();
}
