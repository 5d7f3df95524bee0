// What assistive technology reads of a tree view: a tree whose children
// are the rows that show, each an item with its text, level and states.
#include "platform/private/TreeViewWidget.h"
#include "platform/private/AccessiblePart.h"
#include "platform/private/QtBridge.h"
#include "platform/private/StaticTextInterface.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <climits>

namespace {

// Besides its text, an item gives its level, its place among its siblings
// and their count as the attributes of its text ("level:2;posinset:1;
// setsize:3;", counted from 1), where Qt 6.4 has room for them; its
// bridge to AT-SPI passes on none of them, so the level is also said in
// the description.
class TreeItemAccessible : public AccessiblePart, public StaticTextInterface {
public:
    TreeItemAccessible(TreeViewWidget* widget, TTreeNode* node) : AccessiblePart(widget), widget_(widget), node_(node) {}

    bool isValid() const override { return true; }  // the view deletes its items with their nodes
    QAccessible::Role role() const override { return QAccessible::TreeItem; }

    // The level is said as a description, 1 for a top-level node: Qt gives
    // an item no level of its own to pass on.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return ToQString(node_->Text());
        if (kind == QAccessible::Description)
            return QStringLiteral("niveau %1").arg(node_->Level() + 1);
        return QString();
    }

    QRect rect() const override
    {
        const long long row = widget_->View()->RowOf(node_);
        if (row < 0)
            return QRect();
        const QRect local = widget_->TextRect(node_, row);
        return QRect(widget_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const TTreeView* view = widget_->View();
        const long long row = view->RowOf(node_);
        state.selectable = true;
        state.focusable = true;
        state.selected = view->Selected() == node_;
        state.focused = state.selected && widget_->hasFocus();
        state.expandable = node_->Count() > 0;
        state.expanded = state.expandable && node_->Expanded();
        state.collapsed = state.expandable && !node_->Expanded();
        state.invisible = row < 0 || !widget_->isVisible();
        state.offscreen = state.invisible || !widget_->viewport()->rect().intersects(widget_->TextRect(node_, row));
        return state;
    }

    TTreeNode* Node() const { return node_; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    QString text(int startOffset, int endOffset) const override
    {
        return text(QAccessible::Name).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(text(QAccessible::Name).size()); }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        const TTreeNode* parent = node_->Parent();
        const std::size_t siblings =
            parent ? static_cast<std::size_t>(parent->Count()) : static_cast<std::size_t>(widget_->View()->Items()->TopLevelCount());
        return QStringLiteral("level:%1;posinset:%2;setsize:%3;")
            .arg(node_->Level() + 1)
            .arg(node_->Index() + 1)
            .arg(siblings);
    }

private:
    TreeViewWidget* widget_;
    TTreeNode* node_;
};

class TreeViewAccessible : public QAccessibleWidget {
public:
    explicit TreeViewAccessible(TreeViewWidget* widget) : QAccessibleWidget(widget, QAccessible::Tree) {}

    int childCount() const override
    {
        return static_cast<int>(std::min<std::size_t>(Widget()->View()->Rows().size(), INT_MAX));
    }

    QAccessibleInterface* child(int index) const override
    {
        const auto& rows = Widget()->View()->Rows();
        if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
            return nullptr;
        return Widget()->AccessibleItem(rows[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* item = dynamic_cast<const TreeItemAccessible*>(child);
        const long long row = item ? Widget()->View()->RowOf(item->Node()) : -1;
        return row >= 0 && row <= INT_MAX ? static_cast<int>(row) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QWidget* viewport = Widget()->viewport();
        const QPoint local = viewport->mapFromGlobal(QPoint(x, y));
        if (!viewport->rect().contains(local))
            return nullptr;
        const long long row =
            (static_cast<long long>(local.y()) + Widget()->verticalScrollBar()->value()) / Widget()->RowHeight();
        return row <= INT_MAX ? child(static_cast<int>(row)) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const long long row = Widget()->View()->RowOf(Widget()->View()->Selected());
        if (!Widget()->hasFocus() || row < 0 || row > INT_MAX)
            return nullptr;
        return child(static_cast<int>(row));
    }

private:
    TreeViewWidget* Widget() const { return static_cast<TreeViewWidget*>(widget()); }
};

QAccessibleInterface* TreeViewFactory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<TreeViewWidget*>(object))
        return new TreeViewAccessible(widget);
    return nullptr;
}

}  // namespace

void InstallTreeViewAccessible()
{
    static const bool installed = (QAccessible::installFactory(&TreeViewFactory), true);
    (void)installed;
}

QAccessible::Id RegisterTreeItemAccessible(TreeViewWidget* widget, TTreeNode* node)
{
    return QAccessible::registerAccessibleInterface(new TreeItemAccessible(widget, node));
}
