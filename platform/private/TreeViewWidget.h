// Private to the platform layer: the widget that draws a TTreeView and
// answers its keys and clicks, and what its accessible interface needs.
#pragma once

#include "platform/controls/CharAdvances.h"
#include "platform/treeview/TreeView.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QRect>
#include <algorithm>
#include <memory>
#include <unordered_map>

class TreeViewWidget : public QAbstractScrollArea {
public:
    explicit TreeViewWidget(QWidget* parent);
    ~TreeViewWidget() override;

    // The view, once it is built; the widget's early events find none.
    void Attach(TTreeView* view) { view_ = view; }
    TTreeView* View() const { return view_; }
    int RowHeight() const;
    // Pixels held within 2^30 either way, so that sums of a few stay within int.
    static int Clamped(long long pixels)
    {
        constexpr long long kMaxExtent = 1 << 30;
        return static_cast<int>(std::clamp<long long>(pixels, -kMaxExtent, kMaxExtent));
    }
    // The width of a text in the widget's font.
    int TextWidth(std::string_view text) const;
    // Where a row's text and its highlight lie, in viewport coordinates.
    QRect TextRect(const TTreeNode* node, long long row) const;
    void UpdateScrollBars();
    // Scrolls so that the row shows whole, its text and its box.
    void ScrollToRow(TTreeNode* node, long long row);

    // The accessible items handed out so far, one a node; they go with
    // their nodes.
    QAccessibleInterface* AccessibleItem(TTreeNode* node);
    void ForgetAccessibleItems();
    // Tells assistive technology that the selection moved to the row.
    void AnnounceSelection(long long row);
    // Tells assistive technology that the node opened or closed.
    void AnnounceExpansion(TTreeNode* node);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TTreeNode* NodeAt(int y) const;
    void MoveTo(long long row);
    int FullRowsShown() const;

    TTreeView* view_ = nullptr;
    std::shared_ptr<const CharAdvances> advances_;  // of the widget's font
    std::unordered_map<const TTreeNode*, QAccessible::Id> accessibleItems_;
};

// Makes the tree view's accessible interface known to Qt (once).
void InstallTreeViewAccessible();
// Makes the accessible item of one node, owned by Qt's registry from the
// start, and returns its id there for the view's own registry.
QAccessible::Id RegisterTreeItemAccessible(TreeViewWidget* widget, TTreeNode* node);
