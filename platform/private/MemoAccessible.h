// Private to the platform layer: what screen readers see of a memo.
#pragma once

#include <QAccessibleWidget>

class MemoView;

// The memo as editable text: its name is the widget's accessible name, its
// text the lines joined by line feeds, with the caret, the selection and
// edits through the view, so a read-only memo refuses them.
class MemoAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit MemoAccessible(MemoView* view);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    MemoView* View() const;
};

// Lets Qt's accessibility find MemoAccessible for every memo; once is enough.
void InstallMemoAccessibility();

// The most text one announcement of lines the program put in a memo
// carries, in UTF-16 units: a batch of a million lines is told by its
// first lines, so that the bus is never flooded.
constexpr int kAnnouncedTextUnits = 4096;

// The memo's text from the start of line first to its end, cut after
// kAnnouncedTextUnits: at the end of the last line that fits whole, else
// inside the first line, never inside a surrogate pair.
QString AnnouncedText(const MemoView& view, int first);

// The program replaced the memo's lines from first on (an append, a clear,
// a new text). The changes of one turn of the event loop are told once,
// when the turn ends, as one text-inserted event at the first changed
// line with the new text from there, cut after kAnnouncedTextUnits (at a
// line's end when one fits). Nothing is kept while nobody listens.
void AnnounceLinesReplaced(MemoView* view, int first);
