// Private to the platform layer: what screen readers see of a memo.
#pragma once

#include "platform/private/StaticTextInterface.h"

#include <QAccessibleWidget>
#include <utility>

class MemoView;

// The memo as editable text: its name is the widget's accessible name, its
// text the lines joined by line feeds, with the caret, the selection and
// edits through the view, so a read-only memo refuses them. Offsets count
// UTF-16 units. A question about a line, a word or a character reads the
// lines around its offset only, never the whole text, and the text is one
// run of attributes.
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
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    enum class Side { Before, At, After };
    MemoView* View() const;
    int LineStart(int line) const;
    QString TextNear(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                     int* endOffset) const;
};

// A string with the answers Qt's own text interface gives about it, but
// where Qt 6.4 never answers: the memo asks it about the few lines around
// an offset, where Qt's would make the whole text for each question. One
// run of attributes.
class StringTextInterface final : public StaticTextInterface {
public:
    explicit StringTextInterface(QString text) : text_(std::move(text)) {}

    QString text(int startOffset, int endOffset) const override { return text_.mid(startOffset, endOffset - startOffset); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override { return static_cast<int>(text_.size()); }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString text_;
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

// The program is about to replace the memo's lines from first on (an
// append, a clear, a new text). The changes of one turn of the event loop
// are told once, when the turn ends, as a client that keeps a copy of the
// text applies them: a text-removed event for the text they replaced, then
// a text-inserted event for the text that replaced it, each at the first
// changed line. The removed text is read here, while it is still there, in
// time linear in the lines removed; each text is cut after
// kAnnouncedTextUnits (the inserted one at a line's end when one fits),
// the removal's length never. Nothing is kept while nobody listens.
void AnnounceLinesReplacing(MemoView* view, int first);
