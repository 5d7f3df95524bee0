// The tree view's widget: it paints the rows that show and answers the keys
// and clicks of the class library's tree view.
#include "platform/private/TreeViewWidget.h"
#include "platform/private/AccessibleAnnouncer.h"
#include "platform/private/QtBridge.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace {

const QColor kLineGrey(128, 128, 128);

}  // namespace

TreeViewWidget::TreeViewWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    advances_ = CharAdvancesOf(font());
    InstallTreeViewAccessible();
}

TreeViewWidget::~TreeViewWidget()
{
    ForgetAccessibleItems();
}

int TreeViewWidget::RowHeight() const
{
    return fontMetrics().height() + 2;
}

int TreeViewWidget::TextWidth(std::string_view text) const
{
    // An ASCII text is the sum of its characters' advances, each in whole
    // pixels; any other is measured whole, as it is drawn. A control
    // character counts as its glyph, which a text layout would not give.
    long long width = 0;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x80) {
            width = fontMetrics().horizontalAdvance(ToQString(std::string(text)));
            break;
        }
        width += code < 0x20 ? fontMetrics().horizontalAdvance(QChar(code)) : advances_->Pixels(code);
    }
    return Clamped(width);
}

QRect TreeViewWidget::TextRect(const TTreeNode* node, long long row) const
{
    const long long depth = node->level_ + (view_->showRoot_ ? 1 : 0);
    const long long x = depth * view_->indent_ - horizontalScrollBar()->value();
    const long long y = row * RowHeight() - verticalScrollBar()->value();
    return QRect(Clamped(x - 2), Clamped(y), node->textWidth_ + 4, RowHeight());
}

void TreeViewWidget::UpdateScrollBars()
{
    const long long height = static_cast<long long>(view_->rows_.size()) * RowHeight();
    verticalScrollBar()->setRange(0, Clamped(std::max<long long>(0, height - viewport()->height())));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(RowHeight());
    horizontalScrollBar()->setRange(0, std::max(0, view_->contentWidth_ - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(view_->indent_);
    viewport()->update();
}

void TreeViewWidget::ScrollToRow(TTreeNode* node, long long row)
{
    const int rowHeight = RowHeight();
    QScrollBar* vertical = verticalScrollBar();
    const long long y = row * rowHeight;
    if (y < vertical->value())
        vertical->setValue(Clamped(y));
    else if (y + rowHeight > vertical->value() + viewport()->height())
        vertical->setValue(Clamped(y + rowHeight - viewport()->height()));

    // The text whole, and the box or line column before it when it fits.
    const long long depth = node->level_ + (view_->showRoot_ ? 1 : 0);
    const long long left = std::max<long long>(0, (depth > 0 ? depth - 1 : 0) * view_->indent_);
    const long long right = depth * view_->indent_ + node->textWidth_ + 4;
    QScrollBar* horizontal = horizontalScrollBar();
    long long value = horizontal->value();
    if (right > value + viewport()->width())
        value = right - viewport()->width();
    if (left < value)
        value = left;
    horizontal->setValue(Clamped(value));
}

void TreeViewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (view_)
        UpdateScrollBars();
}

void TreeViewWidget::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        advances_ = CharAdvancesOf(font());
    if (event->type() == QEvent::FontChange && view_) {
        view_->MeasureTexts();
        view_->Relayout();
    }
}

void TreeViewWidget::paintEvent(QPaintEvent*)
{
    const auto& rows = view_->rows_;
    if (rows.empty())
        return;
    QPainter painter(viewport());
    const int rowHeight = RowHeight();
    const long long indent = view_->indent_;
    const long long shift = view_->showRoot_ ? 1 : 0;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    const int width = viewport()->width();
    const std::size_t first = static_cast<std::size_t>(top / rowHeight);
    const std::size_t last = std::min(rows.size(), static_cast<std::size_t>((top + viewport()->height()) / rowHeight + 1));
    if (first >= last)
        return;

    // The node of level k has its box and lines in column k + shift - 1.
    // Only the levels whose column shows matter; for each, whether the
    // current row's ancestor at that level has a later sibling (a line
    // passes through the row). Filled once from the first row up its
    // ancestors, then kept row by row.
    const long long lowLevel = left / indent - shift + 1;
    const long long highLevel = (left + width) / indent - shift + 1;
    std::vector<char> continues(static_cast<std::size_t>(highLevel - lowLevel + 1), 0);
    for (const TTreeNode* up = rows[first]->parent_; up && up->level_ >= lowLevel; up = up->parent_)
        if (up->level_ <= highLevel)
            continues[static_cast<std::size_t>(up->level_ - lowLevel)] = up->HasNextSibling();

    QBrush dots(kLineGrey, Qt::Dense4Pattern);
    // Dots a logical pixel each, as the lines are wide: Qt draws a pattern
    // in device pixels otherwise, which halves them on a screen scaled by 2.
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    painter.setBrushOrigin(-left, -top);  // dots keep their place as the view scrolls
    const auto vertical = [&](long long x, int y1, int y2) { painter.fillRect(QRect(Clamped(x), y1, 1, y2 - y1), dots); };
    const QColor highlight = palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid);
    const int halfIndent = static_cast<int>(indent / 2);

    for (std::size_t r = first; r < last; ++r) {
        TTreeNode* node = rows[r];
        const long long level = node->level_;
        const int y = static_cast<int>(static_cast<long long>(r) * rowHeight - top);
        const int middle = y + rowHeight / 2;
        const long long column = level + shift - 1;
        const long long centre = column * indent + halfIndent - left;
        const bool columnShows = column >= 0 && centre >= -halfIndent && centre <= width + halfIndent;
        if (view_->showLines_) {
            for (long long k = std::max(lowLevel, 0LL); k < level && k <= highLevel; ++k)
                if (continues[static_cast<std::size_t>(k - lowLevel)])
                    vertical((k + shift - 1) * indent + halfIndent - left, y, y + rowHeight);
            if (columnShows) {
                if (level > 0 || node != view_->items_->First())
                    vertical(centre, y, middle);
                if (node->HasNextSibling())
                    vertical(centre, middle, y + rowHeight);
                painter.fillRect(QRect(Clamped(centre), middle, static_cast<int>(indent - halfIndent - 2), 1), dots);
            }
        }
        if (level >= lowLevel && level <= highLevel)
            continues[static_cast<std::size_t>(level - lowLevel)] = node->HasNextSibling();

        if (view_->showButtons_ && columnShows && node->firstChild_) {
            // A 9-pixel box on the line, a minus, and a plus when closed.
            const int x = Clamped(centre);
            painter.fillRect(QRect(x - 3, middle - 3, 7, 7), palette().color(QPalette::Base));
            painter.setPen(kLineGrey);
            painter.drawRect(QRect(x - 4, middle - 4, 8, 8));
            painter.setPen(palette().color(QPalette::Text));
            painter.drawLine(x - 2, middle, x + 2, middle);
            if (!node->expanded_)
                painter.drawLine(x, middle - 2, x, middle + 2);
        }

        const QRect mark = TextRect(node, static_cast<long long>(r));
        if (mark.left() > width || mark.right() < 0)
            continue;
        if (node == view_->selected_) {
            painter.fillRect(mark, highlight);
            painter.setPen(palette().color(QPalette::HighlightedText));
        } else {
            painter.setPen(palette().color(QPalette::Text));
        }
        painter.drawText(mark.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ToQString(node->Text()));
        if (node == view_->selected_ && hasFocus()) {
            // The focus mark: a dotted frame in the highlight's inverse.
            const QBrush frame(QColor(255 - highlight.red(), 255 - highlight.green(), 255 - highlight.blue()),
                               Qt::Dense4Pattern);
            painter.fillRect(QRect(mark.left(), mark.top(), mark.width(), 1), frame);
            painter.fillRect(QRect(mark.left(), mark.bottom(), mark.width(), 1), frame);
            painter.fillRect(QRect(mark.left(), mark.top(), 1, mark.height()), frame);
            painter.fillRect(QRect(mark.right(), mark.top(), 1, mark.height()), frame);
        }
    }
}

void TreeViewWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (!view_->selected_ && !view_->rows_.empty())
        view_->SetSelected(view_->rows_.front());
    else if (const long long row = view_->RowOf(view_->selected_); row >= 0)
        AnnounceSelection(row);
    viewport()->update();
}

void TreeViewWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TreeViewWidget::mousePressEvent(QMouseEvent* event)
{
    TTreeNode* node = NodeAt(event->position().toPoint().y());
    if (!node)
        return;
    const long long x = event->position().toPoint().x() + horizontalScrollBar()->value();
    const long long boxLeft = (node->level_ + (view_->showRoot_ ? 1 : 0) - 1) * view_->indent_;
    if (view_->showButtons_ && node->firstChild_ && boxLeft >= 0 && x >= boxLeft && x < boxLeft + view_->indent_) {
        if (node->Expanded())
            node->Collapse();
        else
            node->Expand(false);
    }
    view_->SetSelected(node);
}

void TreeViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (TTreeNode* node = NodeAt(event->position().toPoint().y()); node && node->firstChild_) {
        if (node->Expanded())
            node->Collapse();
        else
            node->Expand(false);
    }
}

int TreeViewWidget::FullRowsShown() const
{
    return std::max(1, viewport()->height() / RowHeight());
}

void TreeViewWidget::MoveTo(long long row)
{
    const auto& rows = view_->rows_;
    if (rows.empty())
        return;
    row = std::clamp<long long>(row, 0, static_cast<long long>(rows.size()) - 1);
    view_->SetSelected(rows[static_cast<std::size_t>(row)]);
}

// The keys of the class library's tree view. Without a selection, a key
// that moves selects the first row (End the last).
void TreeViewWidget::keyPressEvent(QKeyEvent* event)
{
    TTreeNode* node = view_->selected_;
    const long long row = view_->RowOf(node);
    const long long page = std::max(1, FullRowsShown() - 1);
    const long long lastRow = static_cast<long long>(view_->rows_.size()) - 1;
    const bool opens = node && node->firstChild_;
    switch (event->key()) {
    case Qt::Key_Down:
        MoveTo(row < 0 ? 0 : row + 1);
        break;
    case Qt::Key_Up:
        MoveTo(row < 0 ? 0 : row - 1);
        break;
    case Qt::Key_PageDown:
        MoveTo(row < 0 ? 0 : row + page);
        break;
    case Qt::Key_PageUp:
        MoveTo(row < 0 ? 0 : row - page);
        break;
    case Qt::Key_Home:
        MoveTo(0);
        break;
    case Qt::Key_End:
        MoveTo(lastRow);
        break;
    case Qt::Key_Right:  // opens a closed node, else goes to its first child
        if (opens && !node->Expanded())
            node->Expand(false);
        else if (opens)
            MoveTo(row + 1);
        break;
    case Qt::Key_Plus:
        if (opens && !node->Expanded())
            node->Expand(false);
        break;
    case Qt::Key_Left:  // closes an open node, else goes to its parent
        if (opens && node->Expanded())
            node->Collapse();
        else if (node && node->Parent())
            view_->SetSelected(node->Parent());
        break;
    case Qt::Key_Minus:
        if (opens && node->Expanded())
            node->Collapse();
        break;
    case Qt::Key_Backspace:
        if (node && node->Parent())
            view_->SetSelected(node->Parent());
        break;
    case Qt::Key_Asterisk:  // everything below the selected node opens
        if (node)
            node->Expand(true);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

TTreeNode* TreeViewWidget::NodeAt(int y) const
{
    const long long row = (static_cast<long long>(y) + verticalScrollBar()->value()) / RowHeight();
    const auto& rows = view_->rows_;
    return row >= 0 && row < static_cast<long long>(rows.size()) ? rows[static_cast<std::size_t>(row)] : nullptr;
}

QAccessibleInterface* TreeViewWidget::AccessibleItem(TTreeNode* node)
{
    if (const auto known = accessibleItems_.find(node); known != accessibleItems_.end())
        return QAccessible::accessibleInterface(known->second);
    const QAccessible::Id id = RegisterTreeItemAccessible(this, node);
    accessibleItems_.emplace(node, id);
    return QAccessible::accessibleInterface(id);
}

void TreeViewWidget::ForgetAccessibleItems()
{
    for (const auto& [node, id] : accessibleItems_)
        QAccessible::deleteAccessibleInterface(id);
    accessibleItems_.clear();
}

void TreeViewWidget::AnnounceSelection(long long row)
{
    if (row > INT_MAX)
        return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(static_cast<int>(row));
    Announce(selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(static_cast<int>(row));
        Announce(focus);
    }
}

void TreeViewWidget::AnnounceExpansion(TTreeNode* node)
{
    if (!AccessibilityListens())
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(AccessibleItem(node), changed);
    Announce(event);
}
