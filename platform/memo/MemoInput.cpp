// The memo's widget: its keys (one table), caret movement, input methods,
// the mouse, the context menu and focus.
#include "platform/private/MemoView.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"
#include "platform/memo/Utf8.h"
#include "platform/private/KeyboardMenus.h"
#include "platform/private/QtBridge.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>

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

// The context menu's standard items, in French as all the program's texts
// are whatever the desktop's language, each with a key the memo takes for
// it on every Linux desktop (kOwnKeys).
struct StandardItem {
    const char* caption;
    Command command;
    bool separatorAfter = false;
};
const StandardItem kStandardItems[] = {
    {"&Annuler\tCtrl+Z", Command::Undo},
    {"&Rétablir\tCtrl+Maj+Z", Command::Redo, true},
    {"Co&uper\tCtrl+X", Command::Cut},
    {"&Copier\tCtrl+C", Command::Copy},
    {"Co&ller\tCtrl+V", Command::Paste},
    {"&Supprimer\tSuppr", Command::Delete, true},
    {"&Tout sélectionner\tCtrl+A", Command::SelectAll},
};

bool IsWordChar(char32_t code) { return code == U'_' || QChar::isLetterOrNumber(code); }

char32_t CodeAt(std::string_view text, int byte)
{
    std::size_t i = static_cast<std::size_t>(byte);
    return i < text.size() ? DecodeUtf8(text, i) : 0;
}

}  // namespace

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
    if (IsContextMenuKey(*event)) {
        OpenContextMenu(KeyboardMenuPoint(), true);
        return true;
    }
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
        if (typed || OwnKeyOf(key) || IsContextMenuKey(*key)) {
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

// --- mouse and focus ---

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

// The menu the keyboard asks for opens at the caret, as Qt places it for
// the Menu key; a caret out of sight leaves it in the middle of the text.
QPoint MemoView::KeyboardMenuPoint() const
{
    const QRect caret = CaretRect();
    const QRect shown = viewport()->rect();
    return viewport()->mapToGlobal(caret.isValid() && shown.intersects(caret) ? caret.center() : shown.center());
}

void MemoView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    OpenContextMenu(fromKeyboard ? KeyboardMenuPoint() : event->globalPos(), fromKeyboard);
}

void MemoView::OpenContextMenu(const QPoint& at, bool fromKeyboard)
{
    if (!contextMenu_)
        contextMenu_ = new QMenu(this);
    contextMenu_->clear();
    FillContextMenu(*contextMenu_);
    if (fromKeyboard)
        PopupFromKeyboard(*contextMenu_, at);
    else
        contextMenu_->popup(at);
}

void MemoView::FillContextMenu(QMenu& menu)
{
    const bool selection = anchor_ != caret_;
    const auto enabled = [&](Command command) {
        switch (command) {
        case Command::Undo: return !readOnly_ && !undo_.empty();
        case Command::Redo: return !readOnly_ && !redo_.empty();
        case Command::Cut:
        case Command::Delete: return !readOnly_ && selection;
        case Command::Copy: return selection;
        case Command::Paste: return !readOnly_;
        default: return true;
        }
    };
    for (const StandardItem& item : kStandardItems) {
        const Command command = item.command;
        menu.addAction(QString::fromUtf8(item.caption), [this, command] {
            RunGuarded([this, command] { RunCommand(command, false); });
        })->setEnabled(enabled(command));
        if (item.separatorAfter)
            menu.addSeparator();
    }
    if (!menuItems_.empty())
        menu.addSeparator();
    for (TMenuItem* item : menuItems_)
        menu.addAction(ToQString(item->Caption), [item] { item->Click(); });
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
