// Private to the platform layer: the widget that shows and edits a memo's
// line store, laying out only the rows in sight.
#pragma once

#include "platform/memo/MemoLines.h"
#include "platform/memo/MemoRows.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTextLayout>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QMenu;
class TMenuItem;

// A scroll area over a TMemoLines. The lines it shows are the store's, plus
// an empty line below them where the caret waits after an append (a line
// the store does not count, like the empty last line of the class library's
// memo). Rows are found by MemoRows from cached advances; only rows in sight
// get a QTextLayout. Edits by the user go straight into the store.
class MemoView : public QAbstractScrollArea, private TMemoLines::Observer, private MemoRows::Source {
public:
    struct Position {
        int line = 0;
        int byte = 0;  // a code point boundary in the line's UTF-8 text
        friend bool operator==(Position, Position) = default;
        friend auto operator<=>(Position, Position) = default;
    };

    // What one of the memo's own keys does; the key table is beside the
    // key handling.
    enum class Command;

    MemoView(QWidget* parent, TMemoLines* lines);
    ~MemoView() override;

    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    void SetWordWrap(bool wrap);

    // The text as shown: lines joined by "\n", counted in UTF-16 units, for
    // the accessible text interface and the input methods.
    int LineCount() const override;
    std::string_view LineText(int line) const override;
    Position Caret() const { return caret_; }
    Position Anchor() const { return anchor_; }
    Position End() const;
    void Select(Position anchor, Position caret);
    QString TextBetween(Position from, Position to) const;
    // The same text in UTF-8, when each of its lines reads back unchanged
    // through a string; false otherwise.
    bool Utf8Between(Position from, Position to, std::string& text) const;
    // Its length in UTF-8.
    std::size_t BytesBetween(Position from, Position to) const;
    long long OffsetOf(Position position) const;
    Position PositionAt(long long offset) const;
    long long CharacterCount() const { return OffsetOf(End()); }
    // The rectangle of the character at a position, in the widget's pixels.
    QRect CharacterRect(Position position) const;
    Position PositionAtPoint(QPoint viewportPoint) const;
    // Replaces a range as the user's edit: recorded for undo, refused when
    // read-only.
    void ReplaceRange(Position from, Position to, const QString& text);
    void ScrollToCaret();

    // The context menu: the standard items, then the program's own (after a
    // separator), each running its OnClick. It opens at a point of the
    // screen; from the keyboard, with its first item selected.
    void AddMenuItem(TMenuItem* item) { menuItems_.push_back(item); }
    void FillContextMenu(QMenu& menu);
    void OpenContextMenu(const QPoint& at, bool fromKeyboard);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct ShownRow {
        MemoRows::Row span;
        std::vector<int> byteAt;  // for each UTF-16 index of the row's text, and one past it
        std::unique_ptr<QTextLayout> layout;
        int IndexOf(int byte) const;
    };
    // One step of undo: the text from at to insertedEnd replaced removed.
    struct Edit {
        Position at;
        std::vector<std::string> removed;
        Position insertedEnd;
    };

    void LinesReplaced(int first, int removed, bool endsWithBreak) override;
    void LinesReplacing(int first) override;
    void ApplyLines(int first, int count, std::vector<std::string_view> lines);
    Position Replace(Position from, Position to, std::vector<std::string_view> pieces);
    // The user's edit in UTF-8; oneUnit says it is one UTF-16 unit, as a
    // typed character is, and shown is the text as the user gave it, when
    // it came as a string.
    void ReplaceRange(Position from, Position to, std::string_view text, bool oneUnit, const QString* shown);
    std::vector<std::string> Fragment(Position from, Position to) const;
    // The part of a line inside the range from from to to, in order.
    std::string_view PieceBetween(Position from, Position to, int line) const;
    void Insert(const QString& text);
    void DeleteOne(bool forward);
    void Undo(bool redo);
    void Copy();
    void Paste();
    bool HandleKey(QKeyEvent* event);
    void RunCommand(Command command, bool select);
    void MoveCaret(Position to, bool select);
    Position Next(Position p) const;
    Position Previous(Position p) const;
    Position WordEdge(Position p, bool forward) const;
    Position Vertical(Position p, long long rows);
    Position RowStartOrEnd(Position p, bool end) const;

    // The lines, the wrap width or the font changed: a shown view lays its
    // rows out again at once, a hidden one when it is shown.
    void RowsChanged();
    // Places the rows; what runs out of memory leaves them not current, and
    // the view blank, until the next change.
    void UpdateRows();
    void UpdateScrollBar();
    // A row laid out for painting and hit tests, from a cache that may be
    // emptied by a later call; what it handed out stays valid.
    std::shared_ptr<const ShownRow> Shown(long long row) const;
    static Position PositionInRow(const ShownRow& shown, qreal x);
    int TopRow() const;
    int VisibleRows() const;
    int RowHeight() const { return rowHeight_; }
    // The laid-out row that shows a position, and its top in the viewport;
    // null when it is out of sight.
    std::shared_ptr<const ShownRow> RowInSight(Position position, int* y) const;
    QRect CaretRect() const;
    void CaretChanged();
    void ForgetShownRows() const;
    void RunGuarded(const std::function<void()>& action);
    QPoint KeyboardMenuPoint() const;

    TMemoLines* lines_;
    MemoRows rows_;
    bool trailingLine_ = true;  // the empty line after the store's lines
    bool readOnly_ = false;
    bool wrap_ = true;
    Position caret_;
    Position anchor_;
    qreal preferredX_ = -1;
    QString preedit_;
    bool rowsCurrent_ = false;  // the rows match the lines, width and font
    bool scrollToCaretPending_ = false;
    bool caretShown_ = false;
    bool selecting_ = false;
    QBasicTimer blink_;
    int rowHeight_ = 1;
    mutable std::unordered_map<long long, std::shared_ptr<const ShownRow>> shown_;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    bool typing_ = false;  // the last undo step is typing that may grow
    std::vector<TMenuItem*> menuItems_;  // the memo's, which owns them
    QMenu* contextMenu_ = nullptr;       // a child, filled anew each time it opens
    mutable std::vector<long long> offsets_;  // UTF-16 offset of each line, built when asked
};
