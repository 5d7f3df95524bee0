// The memo's widget: painting the rows in sight, the caret, selection,
// keys, mouse, clipboard, undo and input methods over the line store.
#include "platform/private/MemoView.h"
#include "platform/controls/Controls.h"
#include "platform/private/MemoAccessible.h"
#include "platform/private/QtBridge.h"
#include "platform/memo/Utf8.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>

namespace {

constexpr int kMargin = 4;             // the text's distance from the frame, as in Qt's editors

}  // namespace

enum class MemoView::Command {
    SelectAll, Copy, Cut, Paste, Undo, Redo, Delete, DeleteWordForward, DeleteWordBackward, NewLine,
    // Motions, which a key makes with or without extending the selection.
    NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine, NextPage, PreviousPage, RowStart, RowEnd,
    Start, End,
};

namespace {

using Command = MemoView::Command;

struct OwnKey {
    QKeySequence::StandardKey key;
    Command command;
    bool select = false;
};

// The standard keys the memo acts on, in the order a key is matched
// against them; they win over any shortcut.
const OwnKey kOwnKeys[] = {
    {QKeySequence::SelectAll, Command::SelectAll},
    {QKeySequence::Copy, Command::Copy},
    {QKeySequence::Cut, Command::Cut},
    {QKeySequence::Paste, Command::Paste},
    {QKeySequence::Undo, Command::Undo},
    {QKeySequence::Redo, Command::Redo},
    {QKeySequence::Delete, Command::Delete},
    {QKeySequence::DeleteEndOfWord, Command::DeleteWordForward},
    {QKeySequence::DeleteStartOfWord, Command::DeleteWordBackward},
    {QKeySequence::InsertParagraphSeparator, Command::NewLine},
    {QKeySequence::InsertLineSeparator, Command::NewLine},
    {QKeySequence::SelectNextChar, Command::NextChar, true},
    {QKeySequence::MoveToNextChar, Command::NextChar},
    {QKeySequence::SelectPreviousChar, Command::PreviousChar, true},
    {QKeySequence::MoveToPreviousChar, Command::PreviousChar},
    {QKeySequence::SelectNextWord, Command::NextWord, true},
    {QKeySequence::MoveToNextWord, Command::NextWord},
    {QKeySequence::SelectPreviousWord, Command::PreviousWord, true},
    {QKeySequence::MoveToPreviousWord, Command::PreviousWord},
    {QKeySequence::SelectNextLine, Command::NextLine, true},
    {QKeySequence::MoveToNextLine, Command::NextLine},
    {QKeySequence::SelectPreviousLine, Command::PreviousLine, true},
    {QKeySequence::MoveToPreviousLine, Command::PreviousLine},
    {QKeySequence::SelectNextPage, Command::NextPage, true},
    {QKeySequence::MoveToNextPage, Command::NextPage},
    {QKeySequence::SelectPreviousPage, Command::PreviousPage, true},
    {QKeySequence::MoveToPreviousPage, Command::PreviousPage},
    {QKeySequence::SelectStartOfLine, Command::RowStart, true},
    {QKeySequence::MoveToStartOfLine, Command::RowStart},
    {QKeySequence::SelectEndOfLine, Command::RowEnd, true},
    {QKeySequence::MoveToEndOfLine, Command::RowEnd},
    {QKeySequence::SelectStartOfDocument, Command::Start, true},
    {QKeySequence::MoveToStartOfDocument, Command::Start},
    {QKeySequence::SelectEndOfDocument, Command::End, true},
    {QKeySequence::MoveToEndOfDocument, Command::End},
};

const OwnKey* OwnKeyOf(const QKeyEvent* event)
{
    const auto found = std::find_if(std::begin(kOwnKeys), std::end(kOwnKeys),
                                    [event](const OwnKey& own) { return event->matches(own.key); });
    return found == std::end(kOwnKeys) ? nullptr : found;
}

bool IsWordChar(char32_t code) { return code == U'_' || QChar::isLetterOrNumber(code); }

char32_t CodeAt(std::string_view text, int byte)
{
    std::size_t i = static_cast<std::size_t>(byte);
    return i < text.size() ? DecodeUtf8(text, i) : 0;
}

// Splits typed or pasted text into lines at CR LF, lone CR or lone LF; a
// break at the end starts an empty last piece.
std::vector<std::string> Pieces(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    std::vector<std::string> pieces;
    pieces.reserve(static_cast<std::size_t>(std::count(data, data + size, '\n') + 1));
    qsizetype start = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\r' && data[i] != '\n')
            continue;
        pieces.emplace_back(data + start, static_cast<std::size_t>(i - start));
        if (i + 1 < size && data[i] == '\r' && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return pieces;
}

long long Utf16Length(std::string_view text, std::size_t begin, std::size_t end)
{
    long long units = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units += (byte >> 6) != 2;
        units += byte >= 0xF0;
    }
    return units;
}

MemoView::Position FragmentEnd(MemoView::Position at, const std::vector<std::string>& pieces)
{
    if (pieces.size() == 1)
        return {at.line, at.byte + static_cast<int>(pieces[0].size())};
    return {at.line + static_cast<int>(pieces.size()) - 1, static_cast<int>(pieces.back().size())};
}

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
    // Rows may break anywhere, so a character may pass its row's wrap point
    // by its own advance: the wrap width leaves room for the widest letter.
    const std::int64_t room = viewport()->width() - 2 * kMargin - qCeil(QFontMetricsF(font()).horizontalAdvance(QLatin1Char('W')));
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

// --- the store and edits ---

void MemoView::LinesReplaced(int first, int removed, bool endsWithBreak)
{
    const int oldLines = first + removed + (trailingLine_ ? 1 : 0);
    const int count = lines_->Count();
    trailingLine_ = endsWithBreak || count == 0 || lines_->Line(count - 1).empty();
    undo_.clear();
    redo_.clear();
    typing_ = false;
    offsets_.clear();
    preedit_.clear();
    ForgetShownRows();
    caret_ = anchor_ = endsWithBreak ? End() : Position{};
    scrollToCaretPending_ = true;
    // A splice that runs out of memory leaves the rows to be rebuilt by the
    // next update.
    rowsCurrent_ = false;
    rows_.Splice(first, oldLines - first, LineCount() - first);
    RowsChanged();
}

void MemoView::ApplyLines(int first, int count, std::vector<std::string> lines)
{
    const int inserted = static_cast<int>(lines.size());
    bool trailing = trailingLine_;
    if (first + count == LineCount()) {
        // The last line shown changed: an empty one is the caret's line
        // below the store's lines, any other is a line of the store.
        trailing = lines.back().empty();
        if (trailing)
            lines.pop_back();
    }
    const int stored = std::min(first + count, lines_->Count()) - first;
    lines_->Replace(first, stored, std::move(lines));
    trailingLine_ = trailing;
    offsets_.clear();
    ForgetShownRows();
    rowsCurrent_ = false;
    rows_.Splice(first, count, inserted);
    RowsChanged();
}

MemoView::Position MemoView::Replace(Position from, Position to, std::vector<std::string> pieces)
{
    const Position end = FragmentEnd(from, pieces);
    pieces.front().insert(0, LineText(from.line), 0, static_cast<std::size_t>(from.byte));
    pieces.back().append(LineText(to.line), static_cast<std::size_t>(to.byte));
    ApplyLines(from.line, to.line - from.line + 1, std::move(pieces));
    return end;
}

std::vector<std::string> MemoView::Fragment(Position from, Position to) const
{
    const std::string_view first = LineText(from.line);
    if (from.line == to.line)
        return {std::string(first.substr(static_cast<std::size_t>(from.byte), static_cast<std::size_t>(to.byte - from.byte)))};
    std::vector<std::string> pieces{std::string(first.substr(static_cast<std::size_t>(from.byte)))};
    for (int line = from.line + 1; line < to.line; ++line)
        pieces.emplace_back(LineText(line));
    pieces.emplace_back(LineText(to.line).substr(0, static_cast<std::size_t>(to.byte)));
    return pieces;
}

void MemoView::ReplaceRange(Position from, Position to, const QString& text)
{
    if (readOnly_)
        return;
    if (to < from)
        std::swap(from, to);
    std::vector<std::string> pieces = Pieces(text);
    const bool typed = text.size() == 1 && pieces.size() == 1;
    Edit edit{from, Fragment(from, to), {}};
    const QString removedText = QAccessible::isActive() ? TextBetween(from, to) : QString();
    const long long offset = QAccessible::isActive() ? OffsetOf(from) : 0;
    const Position end = Replace(from, to, std::move(pieces));
    edit.insertedEnd = end;
    try {
        redo_.clear();
        Edit* last = undo_.empty() ? nullptr : &undo_.back();
        if (typed && typing_ && last && last->insertedEnd == from && edit.removed == std::vector<std::string>{""})
            last->insertedEnd = edit.insertedEnd;
        else
            undo_.push_back(std::move(edit));
    } catch (...) {
        undo_.clear();
        throw;
    }
    typing_ = typed;
    caret_ = anchor_ = end;
    preferredX_ = -1;
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, static_cast<int>(offset), removedText, text);
        QAccessible::updateAccessibility(&changed);
    }
    CaretChanged();
}

void MemoView::Insert(const QString& text) { ReplaceRange(std::min(anchor_, caret_), std::max(anchor_, caret_), text); }

void MemoView::DeleteOne(bool forward)
{
    if (anchor_ == caret_) {
        const Position other = forward ? Next(caret_) : Previous(caret_);
        if (other == caret_)
            return;
        anchor_ = other;
    }
    Insert(QString());
}

void MemoView::Undo(bool redo)
{
    std::vector<Edit>& from = redo ? redo_ : undo_;
    std::vector<Edit>& to = redo ? undo_ : redo_;
    if (from.empty() || readOnly_)
        return;
    Edit edit = std::move(from.back());
    from.pop_back();
    std::vector<std::string> current = Fragment(edit.at, edit.insertedEnd);
    const Position end = Replace(edit.at, edit.insertedEnd, std::move(edit.removed));
    to.push_back(Edit{edit.at, std::move(current), end});
    typing_ = false;
    caret_ = anchor_ = end;
    preferredX_ = -1;
    CaretChanged();
}

QString MemoView::TextBetween(Position from, Position to) const
{
    if (to < from)
        std::swap(from, to);
    QString text;
    bool first = true;
    for (const std::string& piece : Fragment(from, to)) {
        if (!first)
            text += QLatin1Char('\n');
        first = false;
        text += QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
    }
    return text;
}

void MemoView::Copy()
{
    if (anchor_ != caret_)
        QGuiApplication::clipboard()->setText(TextBetween(anchor_, caret_));
}

void MemoView::Paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        Insert(text);
}

void MemoView::Select(Position anchor, Position caret)
{
    anchor_ = anchor;
    caret_ = caret;
    typing_ = false;
    preferredX_ = -1;
    CaretChanged();
}

// --- caret movement ---

MemoView::Position MemoView::Next(Position p) const
{
    const std::string_view text = LineText(p.line);
    if (p.byte < static_cast<int>(text.size())) {
        const std::size_t i = static_cast<std::size_t>(p.byte);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            return {p.line, p.byte + 2};
        return {p.line, NextUtf8Boundary(text, p.byte)};
    }
    if (p.line + 1 < LineCount())
        return {p.line + 1, 0};
    return p;
}

MemoView::Position MemoView::Previous(Position p) const
{
    const std::string_view text = LineText(p.line);
    if (p.byte > 0) {
        const std::size_t i = static_cast<std::size_t>(p.byte);
        if (text[i - 1] == '\n' && i >= 2 && text[i - 2] == '\r')
            return {p.line, p.byte - 2};
        return {p.line, PreviousUtf8Boundary(text, p.byte)};
    }
    if (p.line > 0)
        return {p.line - 1, static_cast<int>(LineText(p.line - 1).size())};
    return p;
}

MemoView::Position MemoView::WordEdge(Position p, bool forward) const
{
    const auto wordAt = [&](Position q) { return IsWordChar(CodeAt(LineText(q.line), forward ? q.byte : Previous(q).byte)); };
    const auto step = [&](Position q) { return forward ? Next(q) : Previous(q); };
    const auto atEdge = [&](Position q) { return step(q) == q; };
    // Forward: past the word, then past the spaces to the next word; back:
    // past the spaces, then to the start of the word.
    if (forward) {
        while (!atEdge(p) && wordAt(p))
            p = step(p);
        while (!atEdge(p) && !wordAt(p))
            p = step(p);
    } else {
        while (!atEdge(p) && !wordAt(p))
            p = step(p);
        while (!atEdge(p) && wordAt(p))
            p = step(p);
    }
    return p;
}

MemoView::Position MemoView::Vertical(Position p, long long rows)
{
    if (!rowsCurrent_)
        return p;
    const long long row = rows_.RowOf(p.line, p.byte);
    if (preferredX_ < 0) {
        const std::shared_ptr<const ShownRow> here = Shown(row);
        preferredX_ = here->layout->lineAt(0).cursorToX(here->IndexOf(p.byte));
    }
    const long long target = row + rows;
    if (target < 0)
        return Position{};
    if (target >= rows_.RowCount())
        return End();
    return PositionInRow(*Shown(target), preferredX_);
}

MemoView::Position MemoView::RowStartOrEnd(Position p, bool end) const
{
    if (!rowsCurrent_)
        return p;
    const MemoRows::Row span = rows_.RowAt(rows_.RowOf(p.line, p.byte));
    return {span.line, end ? span.end : span.begin};
}

void MemoView::MoveCaret(Position to, bool select)
{
    caret_ = to;
    if (!select)
        anchor_ = to;
    typing_ = false;
    CaretChanged();
}

// --- keys ---

bool MemoView::HandleKey(QKeyEvent* event)
{
    if (const OwnKey* own = OwnKeyOf(event)) {
        RunCommand(own->command, own->select);
        return true;
    }
    // Backspace is no standard key; none of the memo's own binds it (with
    // or without Shift).
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        if (!readOnly_)
            DeleteOne(false);
        return true;
    }
    // A tab reaches here only when there was no other control to move the
    // focus to; it is typed then.
    const QString text = event->text();
    if (text.isEmpty() || !(text.at(0).isPrint() || text == QLatin1String("\t")) ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (!readOnly_)
        Insert(text);
    return true;
}

void MemoView::RunCommand(Command command, bool select)
{
    Position to = caret_;
    switch (command) {
    case Command::SelectAll: Select(Position{}, End()); return;
    case Command::Copy: Copy(); return;
    case Command::Cut:
        if (!readOnly_) {
            Copy();
            Insert(QString());
        }
        return;
    case Command::Paste:
        if (!readOnly_)
            Paste();
        return;
    case Command::Undo: Undo(false); return;
    case Command::Redo: Undo(true); return;
    case Command::Delete:
        if (!readOnly_)
            DeleteOne(true);
        return;
    case Command::DeleteWordForward:
    case Command::DeleteWordBackward:
        if (!readOnly_) {
            if (anchor_ == caret_)
                anchor_ = WordEdge(caret_, command == Command::DeleteWordForward);
            Insert(QString());
        }
        return;
    case Command::NewLine:
        if (!readOnly_)
            Insert(QStringLiteral("\n"));
        return;
    case Command::NextChar: to = Next(caret_); break;
    case Command::PreviousChar: to = Previous(caret_); break;
    case Command::NextWord: to = WordEdge(caret_, true); break;
    case Command::PreviousWord: to = WordEdge(caret_, false); break;
    case Command::NextLine: to = Vertical(caret_, 1); break;
    case Command::PreviousLine: to = Vertical(caret_, -1); break;
    case Command::NextPage:
    case Command::PreviousPage: {
        const int page = VisibleRows();
        const int rows = command == Command::NextPage ? page : -page;
        to = Vertical(caret_, rows);
        verticalScrollBar()->setValue(TopRow() + rows);
        break;
    }
    case Command::RowStart: to = RowStartOrEnd(caret_, false); break;
    case Command::RowEnd: to = RowStartOrEnd(caret_, true); break;
    case Command::Start: to = Position{}; break;
    case Command::End: to = End(); break;
    }
    // Up and down keep the column the caret started from.
    const bool vertical = command >= Command::NextLine && command <= Command::PreviousPage;
    const qreal kept = vertical ? preferredX_ : -1;
    MoveCaret(to, select);
    preferredX_ = kept;
}

bool MemoView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed || OwnKeyOf(key)) {
            key->accept();
            return true;
        }
    }
    // Qt cannot carry an exception through its event loop: what this view
    // runs out of memory on goes to the exception display instead.
    bool handled = true;
    RunGuarded([&] { handled = QAbstractScrollArea::event(event); });
    return handled;
}

bool MemoView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // A paint that runs out of memory leaves the rows unpainted; the
        // next one tries again.
        try {
            return QAbstractScrollArea::viewportEvent(event);
        } catch (const std::bad_alloc&) {
            ForgetShownRows();
            return true;
        }
    }
    bool handled = true;
    RunGuarded([&] { handled = QAbstractScrollArea::viewportEvent(event); });
    return handled;
}

void MemoView::RunGuarded(const std::function<void()>& action)
{
    DispatchEvent([&action](TObject*) { action(); }, TControl::FromWidget(this));
}

void MemoView::keyPressEvent(QKeyEvent* event) { event->setAccepted(HandleKey(event)); }

void MemoView::inputMethodEvent(QInputMethodEvent* event)
{
    if (readOnly_) {
        event->ignore();
        return;
    }
    preedit_ = event->preeditString();
    ForgetShownRows();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0 && anchor_ == caret_) {
            Position from = caret_;
            for (int i = event->replacementStart(); i < 0; ++i)
                from = Previous(from);
            Position to = from;
            for (int i = 0; i < event->replacementLength(); ++i)
                to = Next(to);
            anchor_ = from;
            caret_ = to;
        }
        Insert(event->commitString());
    }
    viewport()->update();
    event->accept();
}

QVariant MemoView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly_;
    case Qt::ImHints:
        return QVariant(static_cast<int>(Qt::ImhMultiLine));
    case Qt::ImFont:
        return font();
    case Qt::ImCursorRectangle:
        return QRect(CaretRect().translated(viewport()->pos()));
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    case Qt::ImSurroundingText: {
        if (!rowsCurrent_)
            return {};
        const std::shared_ptr<const ShownRow> shown = Shown(rows_.RowOf(caret_.line, caret_.byte));
        if (query == Qt::ImSurroundingText)
            return shown->layout->text();
        const Position at = query == Qt::ImCursorPosition || anchor_.line != caret_.line ? caret_ : anchor_;
        return shown->IndexOf(std::clamp(at.byte, shown->span.begin, shown->span.end));
    }
    case Qt::ImCurrentSelection:
        return TextBetween(anchor_, caret_);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// --- mouse ---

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

void MemoView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    selecting_ = true;
    MoveCaret(PositionAtPoint(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void MemoView::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    QPoint point = event->position().toPoint();
    if (point.y() < 0)
        verticalScrollBar()->setValue(TopRow() - 1);
    else if (point.y() >= viewport()->height())
        verticalScrollBar()->setValue(TopRow() + 1);
    point.setY(std::clamp(point.y(), 0, viewport()->height() - 1));
    MoveCaret(PositionAtPoint(point), true);
}

void MemoView::mouseReleaseEvent(QMouseEvent*) { selecting_ = false; }

void MemoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Position at = PositionAtPoint(event->position().toPoint());
    const std::string_view text = LineText(at.line);
    Position begin = at;
    Position end = at;
    while (begin.byte > 0 && IsWordChar(CodeAt(text, PreviousUtf8Boundary(text, begin.byte))))
        begin.byte = PreviousUtf8Boundary(text, begin.byte);
    while (end.byte < static_cast<int>(text.size()) && IsWordChar(CodeAt(text, end.byte)))
        end.byte = NextUtf8Boundary(text, end.byte);
    if (begin == end)
        end = Next(at);
    Select(begin, end);
}

void MemoView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const bool selection = anchor_ != caret_;
    menu.addAction(QStringLiteral("&Undo"), [this] { RunGuarded([this] { Undo(false); }); })->setEnabled(!readOnly_ && !undo_.empty());
    menu.addAction(QStringLiteral("&Redo"), [this] { RunGuarded([this] { Undo(true); }); })->setEnabled(!readOnly_ && !redo_.empty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cu&t"), [this] { RunGuarded([this] { Copy(); Insert(QString()); }); })->setEnabled(!readOnly_ && selection);
    menu.addAction(QStringLiteral("&Copy"), [this] { Copy(); })->setEnabled(selection);
    menu.addAction(QStringLiteral("&Paste"), [this] { RunGuarded([this] { Paste(); }); })->setEnabled(!readOnly_);
    menu.addAction(QStringLiteral("Delete"), [this] { RunGuarded([this] { Insert(QString()); }); })->setEnabled(!readOnly_ && selection);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Select All"), [this] { Select(Position{}, End()); });
    menu.exec(event->globalPos());
}

void MemoView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    caretShown_ = true;
    if (QApplication::cursorFlashTime() > 0)
        blink_.start(QApplication::cursorFlashTime() / 2, this);
    viewport()->update(CaretRect());
}

void MemoView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    caretShown_ = false;
    viewport()->update(CaretRect());
}

// --- offsets for the accessible text ---

long long MemoView::OffsetOf(Position position) const
{
    const int count = LineCount();
    if (offsets_.size() != static_cast<std::size_t>(count) + 1) {
        offsets_.assign(static_cast<std::size_t>(count) + 1, 0);
        for (int line = 0; line < count; ++line) {
            const std::string_view text = LineText(line);
            offsets_[static_cast<std::size_t>(line) + 1] =
                offsets_[static_cast<std::size_t>(line)] + Utf16Length(text, 0, text.size()) + 1;
        }
    }
    return offsets_[static_cast<std::size_t>(position.line)] +
           Utf16Length(LineText(position.line), 0, static_cast<std::size_t>(position.byte));
}

MemoView::Position MemoView::PositionAt(long long offset) const
{
    OffsetOf(Position{});
    offset = std::clamp<long long>(offset, 0, offsets_.back() - 1);
    const auto found = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
    const int line = static_cast<int>(found - offsets_.begin()) - 1;
    const std::string_view text = LineText(line);
    long long units = offset - offsets_[static_cast<std::size_t>(line)];
    std::size_t i = 0;
    while (i < text.size() && units > 0) {
        const std::size_t before = i;
        DecodeUtf8(text, i);
        units -= Utf16Length(text, before, i);
    }
    return {line, static_cast<int>(i)};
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
