// The memo's widget: its rows, laid out for the ones in sight, painted,
// and placed on screen; the caret's place and blink; the scroll range.
#include "platform/private/MemoView.h"
#include "platform/memo/Utf8.h"
#include "platform/private/MemoAccessible.h"
#include "platform/private/QtBridge.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>

namespace {

constexpr int kMargin = 4;             // the text's distance from the frame, as in Qt's editors

}  // namespace

int MemoView::ShownRow::IndexOf(int byte) const
{
    const auto found = std::lower_bound(byteAt.begin(), byteAt.end(), byte);
    return static_cast<int>(found - byteAt.begin());
}

MemoView::MemoView(QWidget* parent, TMemoLines* lines)
    : QAbstractScrollArea(parent), lines_(lines), rows_(*this, CharAdvancesOf(font()))
{
    InstallMemoAccessibility();
    lines_->SetObserver(this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    rowHeight_ = qCeil(QFontMetricsF(font()).height());
}

MemoView::~MemoView() = default;

void MemoView::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

void MemoView::SetWordWrap(bool wrap)
{
    wrap_ = wrap;
    RowsChanged();
}

int MemoView::LineCount() const { return lines_->Count() + (trailingLine_ ? 1 : 0); }

std::string_view MemoView::LineText(int line) const
{
    return line < lines_->Count() ? lines_->Line(line) : std::string_view("", 0);
}

MemoView::Position MemoView::End() const
{
    const int last = LineCount() - 1;
    return {last, static_cast<int>(LineText(last).size())};
}

// --- measures and rows ---

void MemoView::RowsChanged()
{
    rowsCurrent_ = false;
    if (isVisible())
        UpdateRows();
    viewport()->update();
}

void MemoView::UpdateRows()
{
    // A row's characters end within the wrap width, but for the blanks that
    // end it, which may hang past the edge: the rows take all of the width.
    const std::int64_t room = viewport()->width() - 2 * kMargin;
    const std::int64_t width = wrap_ ? std::max<std::int64_t>(room, 1) * 64 : 0;
    if (width != rows_.WrapWidth())
        ForgetShownRows();
    try {
        rows_.SetWrapWidth(width);
        rows_.Update();
    } catch (const std::bad_alloc&) {
        rows_.Reset();
        ForgetShownRows();
        rowsCurrent_ = false;
        return;
    }
    rowsCurrent_ = true;
    UpdateScrollBar();
    if (scrollToCaretPending_)
        ScrollToCaret();
}

void MemoView::UpdateScrollBar()
{
    const int page = VisibleRows();
    const long long maximum = std::max<long long>(0, rows_.RowCount() - page);
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(page);
    bar->setRange(0, static_cast<int>(std::min<long long>(maximum, INT_MAX)));
}

int MemoView::TopRow() const { return verticalScrollBar()->value(); }

int MemoView::VisibleRows() const { return std::max(1, (viewport()->height() - kMargin) / rowHeight_); }

void MemoView::ForgetShownRows() const { shown_.clear(); }

std::shared_ptr<const MemoView::ShownRow> MemoView::Shown(long long row) const
{
    const auto found = shown_.find(row);
    if (found != shown_.end())
        return found->second;
    // Rows handed out earlier live on in their holders' hands.
    if (shown_.size() > static_cast<std::size_t>(4 * VisibleRows() + 64))
        shown_.clear();
    auto made = std::make_shared<ShownRow>();
    ShownRow& shown = *made;
    shown.span = rows_.RowAt(row);
    const std::string_view text = LineText(shown.span.line);
    QString visible;
    visible.reserve(shown.span.end - shown.span.begin);
    shown.byteAt.reserve(static_cast<std::size_t>(shown.span.end - shown.span.begin) + 1);
    for (std::size_t i = static_cast<std::size_t>(shown.span.begin); i < static_cast<std::size_t>(shown.span.end);) {
        const int byte = static_cast<int>(i);
        char32_t code = DecodeUtf8(text, i);
        // A paragraph or line separator would end the layout's one line.
        if (code == 0x2028 || code == 0x2029)
            code = U' ';
        // Most text is ASCII, one unit each; a string made for each
        // character cost most of a row's layout.
        if (code < 0x80) {
            shown.byteAt.push_back(byte);
            visible += QChar(static_cast<char16_t>(code));
            continue;
        }
        const char32_t codes[] = {code};
        const QString units = QString::fromUcs4(codes, 1);
        for (qsizetype k = 0; k < units.size(); ++k)
            shown.byteAt.push_back(byte);
        visible += units;
    }
    shown.byteAt.push_back(shown.span.end);
    shown.layout = std::make_unique<QTextLayout>(visible, font(), viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    shown.layout->setTextOption(option);
    shown.layout->setCacheEnabled(true);
    if (!preedit_.isEmpty() && rows_.RowOf(caret_.line, caret_.byte) == row)
        shown.layout->setPreeditArea(shown.IndexOf(caret_.byte), preedit_);
    shown.layout->beginLayout();
    QTextLine line = shown.layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
    }
    shown.layout->endLayout();
    shown_.emplace(row, made);
    return made;
}

// --- painting ---

void MemoView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (!rowsCurrent_)
        return;
    const QRect clip = event->rect();
    const long long top = TopRow();
    const long long count = rows_.RowCount();
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);
    const long long caretRow = rows_.RowOf(caret_.line, caret_.byte);
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    for (long long row = top + std::max(0, (clip.top() - kMargin) / rowHeight_); row < count; ++row) {
        const int y = kMargin + static_cast<int>(row - top) * rowHeight_;
        if (y > clip.bottom())
            break;
        const std::shared_ptr<const ShownRow> held = Shown(row);
        const ShownRow& shown = *held;
        QList<QTextLayout::FormatRange> selections;
        const Position rowBegin{shown.span.line, shown.span.begin};
        const Position rowEnd{shown.span.line, shown.span.end};
        const Position a = std::max(from, rowBegin);
        const Position b = std::min(to, rowEnd);
        if (a < b) {
            const int start = shown.IndexOf(a.byte);
            selections.push_back({start, shown.IndexOf(b.byte) - start, selected});
        }
        shown.layout->draw(&painter, QPointF(kMargin, y), selections);
        if (row == caretRow && caretShown_ && hasFocus())
            shown.layout->drawCursor(&painter, QPointF(kMargin, y), shown.IndexOf(caret_.byte) + static_cast<int>(preedit_.size()), 1);
    }
}

std::shared_ptr<const MemoView::ShownRow> MemoView::RowInSight(Position position, int* y) const
{
    if (!rowsCurrent_)
        return nullptr;
    const long long row = rows_.RowOf(position.line, position.byte);
    const long long top = TopRow();
    if (row < top || row > top + VisibleRows())
        return nullptr;
    *y = kMargin + static_cast<int>(row - top) * rowHeight_;
    return Shown(row);
}

QRect MemoView::CaretRect() const
{
    int y = 0;
    const std::shared_ptr<const ShownRow> shown = RowInSight(caret_, &y);
    if (!shown)
        return {};
    const qreal x = shown->layout->lineAt(0).cursorToX(shown->IndexOf(caret_.byte) + static_cast<int>(preedit_.size()));
    return QRect(kMargin + qFloor(x) - 1, y, 3, rowHeight_);
}

void MemoView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != blink_.timerId())
        return QAbstractScrollArea::timerEvent(event);
    caretShown_ = !caretShown_;
    viewport()->update(CaretRect());
}

void MemoView::CaretChanged()
{
    caretShown_ = true;
    if (hasFocus() && QApplication::cursorFlashTime() > 0)
        blink_.start(QApplication::cursorFlashTime() / 2, this);
    ScrollToCaret();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, static_cast<int>(OffsetOf(caret_)));
        QAccessible::updateAccessibility(&moved);
    }
}

void MemoView::ScrollToCaret()
{
    // A hidden view, or one whose rows ran out of memory, scrolls once its
    // rows are laid out.
    scrollToCaretPending_ = true;
    if (!rowsCurrent_)
        return;
    scrollToCaretPending_ = false;
    const long long row = rows_.RowOf(caret_.line, caret_.byte);
    const long long top = TopRow();
    const int visible = VisibleRows();
    if (row < top)
        verticalScrollBar()->setValue(static_cast<int>(row));
    else if (row >= top + visible)
        verticalScrollBar()->setValue(static_cast<int>(row - visible + 1));
}

void MemoView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    RowsChanged();
}

void MemoView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (!rowsCurrent_)
        UpdateRows();
    else if (scrollToCaretPending_)
        ScrollToCaret();
}

void MemoView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        rowHeight_ = qCeil(QFontMetricsF(font()).height());
        rows_.SetAdvances(CharAdvancesOf(font()));
        ForgetShownRows();
        RowsChanged();
    }
}

void MemoView::scrollContentsBy(int, int) { viewport()->update(); }

// --- where things are on screen ---

MemoView::Position MemoView::PositionAtPoint(QPoint point) const
{
    if (!rowsCurrent_)
        return caret_;
    const long long row = std::clamp<long long>(TopRow() + qFloor(qreal(point.y() - kMargin) / rowHeight_), 0,
                                                rows_.RowCount() - 1);
    return PositionInRow(*Shown(row), point.x() - kMargin);
}

MemoView::Position MemoView::PositionInRow(const ShownRow& shown, qreal x)
{
    const int index = shown.layout->lineAt(0).xToCursor(x);
    return {shown.span.line, shown.byteAt[static_cast<std::size_t>(std::clamp<qsizetype>(index, 0, static_cast<qsizetype>(shown.byteAt.size()) - 1))]};
}

QRect MemoView::CharacterRect(Position position) const
{
    int y = 0;
    const std::shared_ptr<const ShownRow> shown = RowInSight(position, &y);
    if (!shown)
        return {};
    const QTextLine line = shown->layout->lineAt(0);
    const int index = shown->IndexOf(position.byte);
    const qreal left = line.cursorToX(index);
    const qreal right = index < shown->layout->text().size() ? line.cursorToX(index + 1) : left + 1;
    const QRect rect(kMargin + qFloor(left), y, std::max(1, qCeil(right - left)), rowHeight_);
    return rect.translated(viewport()->pos());
}
