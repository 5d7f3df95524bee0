// The tree view control: its settings, the selection, and its rows, the
// nodes that show.
#include "platform/private/TreeViewWidget.h"

#include <algorithm>

TTreeView::TTreeView(TWinControl* parent)
    : TControl(parent, parent, new TreeViewWidget(parent->ClientWidget())),
      items_(std::make_unique<TTreeNodes>(this))
{
    View()->Attach(this);
}

TTreeView::~TTreeView()
{
    // The widget lets go of the nodes before they go, unless it went first.
    if (TreeViewWidget* view = View()) {
        NodesCleared();
        view->Attach(nullptr);
    }
}

TreeViewWidget* TTreeView::View() const
{
    return static_cast<TreeViewWidget*>(Widget());
}

void TTreeView::SetIndent(int pixels)
{
    indent_ = std::max(1, pixels);  // columns are counted by the indent
    Relayout();
}

void TTreeView::SetShowLines(bool show)
{
    showLines_ = show;
    View()->viewport()->update();
}

void TTreeView::SetShowRoot(bool show)
{
    showRoot_ = show;
    Relayout();
}

void TTreeView::SetShowButtons(bool show)
{
    showButtons_ = show;
    View()->viewport()->update();
}

void TTreeView::FullExpand()
{
    items_->ForEach([](TTreeNode& node) { node.expanded_ = 1; });
    items_->Changed();  // in a batch, its rows are made once, when it ends
}

long long TTreeView::RowOf(const TTreeNode* node) const
{
    if (node && node->row_ < rows_.size() && rows_[node->row_] == node)
        return static_cast<long long>(node->row_);
    return -1;
}

void TTreeView::SetSelected(TTreeNode* node)
{
    if (node && RowOf(node) < 0) {
        // As in the class library, selecting a hidden node opens its ancestors.
        for (TTreeNode* up = node->parent_; up; up = up->parent_)
            up->expanded_ = 1;
        Relayout();
    }
    const bool moved = node != selected_;
    selected_ = node;
    TreeViewWidget* widget = View();
    const long long row = RowOf(node);
    if (row >= 0)
        widget->ScrollToRow(node, row);
    widget->viewport()->update();
    if (moved && row >= 0)
        widget->AnnounceSelection(row);
}

// The rows are the nodes whose ancestors are all open, in pre-order. Each
// node's text was measured when it was made, so this walk costs no font
// work; painting touches only the rows that show.
void TTreeView::Relayout()
{
    rows_.clear();
    const auto count = static_cast<std::size_t>(items_->Count());
    if (rows_.capacity() < count)
        rows_.reserve(std::max(count, 2 * rows_.capacity()));
    TreeViewWidget* widget = View();
    const long long shift = showRoot_ ? 1 : 0;
    long long width = 0;
    for (TTreeNode* node = items_->First(); node; node = node->Next(nullptr, node->expanded_)) {
        node->row_ = static_cast<std::uint32_t>(rows_.size());
        rows_.push_back(node);
        width = std::max(width, (node->level_ + shift) * indent_ + node->textWidth_ + 4);
    }
    contentWidth_ = TreeViewWidget::Clamped(width);
    widget->UpdateScrollBars();
    if (selected_ && RowOf(selected_) < 0) {
        // A node closed over the selection: the selection moves up to it.
        TTreeNode* shown = selected_->parent_;
        while (shown && RowOf(shown) < 0)
            shown = shown->parent_;
        SetSelected(shown);
    }
}

void TTreeView::NodesCleared()
{
    rows_.clear();
    selected_ = nullptr;
    contentWidth_ = 0;
    View()->ForgetAccessibleItems();
    View()->UpdateScrollBars();
}

int TTreeView::TextWidthOf(std::string_view text) const
{
    return View()->TextWidth(text);
}

void TTreeView::MeasureTexts()
{
    items_->ForEach([this](TTreeNode& node) { node.textWidth_ = TextWidthOf(node.TextView()); });
}
