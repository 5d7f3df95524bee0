// The memo's accessible text interface for screen readers.
#include "platform/private/MemoAccessible.h"
#include "platform/private/AccessibleAnnouncer.h"
#include "platform/private/MemoView.h"
#include "platform/memo/Utf8.h"

#include <QTextBoundaryFinder>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <new>
#include <unordered_map>

MemoAccessible::MemoAccessible(MemoView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

MemoView* MemoAccessible::View() const { return static_cast<MemoView*>(widget()); }

QAccessible::State MemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.editable = !View()->IsReadOnly();
    state.readOnly = View()->IsReadOnly();
    state.selectableText = true;
    return state;
}

QString MemoAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return View()->TextBetween(MemoView::Position{}, View()->End());
    return QAccessibleWidget::text(t);
}

void* MemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || View()->Anchor() == View()->Caret())
        return;
    const long long a = View()->OffsetOf(View()->Anchor());
    const long long c = View()->OffsetOf(View()->Caret());
    *startOffset = static_cast<int>(std::min(a, c));
    *endOffset = static_cast<int>(std::max(a, c));
}

int MemoAccessible::selectionCount() const { return View()->Anchor() == View()->Caret() ? 0 : 1; }

void MemoAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void MemoAccessible::removeSelection(int) { View()->Select(View()->Caret(), View()->Caret()); }

void MemoAccessible::setSelection(int, int startOffset, int endOffset)
{
    View()->Select(View()->PositionAt(startOffset), View()->PositionAt(endOffset));
}

int MemoAccessible::cursorPosition() const { return static_cast<int>(View()->OffsetOf(View()->Caret())); }

void MemoAccessible::setCursorPosition(int position)
{
    const MemoView::Position at = View()->PositionAt(position);
    View()->Select(at, at);
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    return View()->TextBetween(View()->PositionAt(startOffset), View()->PositionAt(endOffset));
}

int MemoAccessible::characterCount() const { return static_cast<int>(View()->CharacterCount()); }

QRect MemoAccessible::characterRect(int offset) const
{
    const QRect rect = View()->CharacterRect(View()->PositionAt(offset));
    return rect.isNull() ? rect : QRect(View()->mapToGlobal(rect.topLeft()), rect.size());
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = View()->viewport()->mapFromGlobal(point);
    return static_cast<int>(View()->OffsetOf(View()->PositionAtPoint(local)));
}

void MemoAccessible::scrollToSubstring(int startIndex, int)
{
    const MemoView::Position at = View()->PositionAt(startIndex);
    View()->Select(at, at);
}

QString MemoAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    // One font and one colour throughout: the text is one run, whatever the
    // offset (its end too), so that a reader that joins the runs of a line
    // to speak it asks once and hears all of it.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString MemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return TextNear(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString MemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const
{
    return TextNear(Side::After, offset, boundaryType, startOffset, endOffset);
}

QString MemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                     int* endOffset) const
{
    return TextNear(Side::At, offset, boundaryType, startOffset, endOffset);
}

QString StringTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    // Qt 6.4's answer about a word or a sentence steps before the start or
    // past the end, and on for ever, at the start of a text that does not
    // begin with one and at the end of a text that ends with one: there
    // the answer is the text up to the first boundary, or the empty text at
    // the end.
    const int count = characterCount();
    if (offset == -1)
        offset = count;
    if ((boundaryType == QAccessible::WordBoundary || boundaryType == QAccessible::SentenceBoundary) && count > 0 &&
        (offset == 0 || offset == count)) {
        constexpr auto kEdges = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        QTextBoundaryFinder finder(
            boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, text_);
        finder.setPosition(offset);
        const bool edge = (finder.boundaryReasons() & kEdges) != 0;
        if (offset == 0 && !edge) {
            while (finder.toNextBoundary() > 0 && finder.position() < count && !(finder.boundaryReasons() & kEdges)) {
            }
            *startOffset = 0;
            *endOffset = finder.position() < 0 ? count : static_cast<int>(finder.position());
            return text_.left(*endOffset);
        }
        if (offset == count && edge) {
            *startOffset = *endOffset = count;
            return {};
        }
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int MemoAccessible::LineStart(int line) const { return static_cast<int>(View()->OffsetOf(MemoView::Position{line, 0})); }

namespace {

// The lines from first to last as the text has them, each with the line
// feed after it but the memo's last line.
QString LinesText(const MemoView& view, int first, int last)
{
    QString text;
    for (int line = first; line <= last; ++line) {
        const std::string_view utf8 = view.LineText(line);
        text += QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        if (line + 1 < view.LineCount())
            text += QLatin1Char('\n');
    }
    return text;
}

}  // namespace

// Each answer is Qt's about the lines around the offset. A line of the
// text ends at each line feed, the ones inside a line of the memo too, as
// the rows show them: the line before or after the offset's lies in the
// memo's line before or after, at the furthest. A character, a word or a
// sentence never spans a line feed, but the word before one may lie lines
// back, past empty lines: more lines are read while the answer reaches an
// end of those read.
QString MemoAccessible::TextNear(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                 int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const MemoView& view = *View();
    const int count = characterCount();
    if (offset == -1)
        offset = count;
    if (count == 0 || offset < 0 || offset > count)
        return {};
    if (boundaryType == QAccessible::NoBoundary) {
        if (side != Side::At)
            return {};
        *startOffset = 0;
        *endOffset = count;
        return text(0, count);
    }
    const bool lines = boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary;
    const int at = view.PositionAt(offset).line;
    const int last = view.LineCount() - 1;
    int first = lines ? std::max(0, at - 1) : at;
    int end = lines ? std::min(last, at + 1) : at;
    for (int span = 1;; span *= 2) {
        const int base = LineStart(first);
        const int local = offset - base;
        // The word or the sentence at a line's start may begin before it.
        if (!lines && side == Side::At && local == 0 && first > 0) {
            first = std::max(0, first - span);
            continue;
        }
        const StringTextInterface near(LinesText(view, first, end));
        int start = -1;
        int stop = -1;
        const QString found = side == Side::Before ? near.textBeforeOffset(local, boundaryType, &start, &stop)
                              : side == Side::After ? near.textAfterOffset(local, boundaryType, &start, &stop)
                                                    : near.textAtOffset(local, boundaryType, &start, &stop);
        const bool back = side != Side::After && first > 0 && start <= 0;
        const bool forward = side != Side::Before && end < last && (stop < 0 || stop >= near.characterCount());
        if (lines || (!back && !forward)) {
            *startOffset = start < 0 ? start : base + start;
            *endOffset = stop < 0 ? stop : base + stop;
            return found;
        }
        if (back)
            first = std::max(0, first - span);
        if (forward)
            end = std::min(last, end + span);
    }
}

void MemoAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, QString()); }

void MemoAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void MemoAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    View()->ReplaceRange(View()->PositionAt(startOffset), View()->PositionAt(endOffset), text);
}

void InstallMemoAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* view = dynamic_cast<MemoView*>(object))
                return new MemoAccessible(view);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

namespace {

class PendingAnnouncement;

// The announcement each memo has waiting, if any.
std::unordered_map<const MemoView*, PendingAnnouncement*>& PendingAnnouncements()
{
    static std::unordered_map<const MemoView*, PendingAnnouncement*> pending;
    return pending;
}

// Cuts a text after the cap, never inside a surrogate pair.
void Cut(QString& text)
{
    if (text.size() <= kAnnouncedTextUnits)
        return;
    qsizetype cut = kAnnouncedTextUnits;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    text.truncate(cut);
}

// The lines from first up to end joined by line feeds after text, cut
// after the cap: for whole lines at the end of the last line that fits
// whole, else inside the first line; otherwise right at the cap. Only what
// is kept is read.
QString AnnouncedText(const MemoView& view, int first, int end, bool wholeLines, QString text = {})
{
    for (int line = first; line < end; ++line) {
        if (line > first)
            text += QLatin1Char('\n');
        const std::string_view utf8 = view.LineText(line);
        const qsizetype room = kAnnouncedTextUnits - text.size();
        // A UTF-16 unit takes at most three bytes: that many bytes a unit
        // of room, and one code point more, hold the whole of what fits.
        const std::size_t read = std::min<std::size_t>(utf8.size(), static_cast<std::size_t>(std::max<qsizetype>(room, 0)) * 3 + 4);
        const QString piece = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(read));
        if (piece.size() <= room && read == utf8.size()) {
            text += piece;
            continue;
        }
        if (wholeLines && line > first) {
            text.chop(1);  // the line break before a line that does not fit
            return text;
        }
        text += piece;
        Cut(text);
        return text;
    }
    return text;
}

// The UTF-16 units of the lines from first up to end joined by line feeds.
long long JoinedUnits(const MemoView& view, int first, int end)
{
    long long units = std::max(end - first - 1, 0);
    for (int line = first; line < end; ++line) {
        const std::string_view text = view.LineText(line);
        units += Utf16Length(text, 0, text.size());
    }
    return units;
}

// The changes of one turn of the event loop, told when the turn ends. What
// they removed is the text the turn began with from the first changed line
// on: the lines before that line stay, so a change from an earlier line
// finds the lines up to it as they were. A child of the view, it goes with
// it.
class PendingAnnouncement : public QObject {
public:
    PendingAnnouncement(MemoView* view, int first)
        : QObject(view), view_(view), first_(first), oldLines_(view->LineCount())
    {
        if (first_ < oldLines_) {
            removed_ = AnnouncedText(*view, first_, oldLines_, false);
            removedUnits_ = JoinedUnits(*view, first_, oldLines_);
        }
        PendingAnnouncements()[view] = this;
        QTimer::singleShot(0, this, [this] { Send(); });
    }
    ~PendingAnnouncement() override
    {
        if (const auto found = PendingAnnouncements().find(view_);
            found != PendingAnnouncements().end() && found->second == this)
            PendingAnnouncements().erase(found);
    }
    void Include(int first)
    {
        if (first >= first_)
            return;
        QString removed = AnnouncedText(*view_, first, first_, false);
        long long units = JoinedUnits(*view_, first, first_);
        if (first_ < oldLines_) {
            if (removed.size() < kAnnouncedTextUnits) {
                removed += QLatin1Char('\n') + removed_;
                Cut(removed);
            }
            units += 1 + removedUnits_;
        }
        removed_ = std::move(removed);
        removedUnits_ = units;
        first_ = first;
    }

private:
    void Send()
    {
        // Changes made while the events are built start a new announcement.
        PendingAnnouncements().erase(view_);
        deleteLater();
        // An append after a last line with no line feed puts one before the
        // new line, and a text that ends before the first changed line loses
        // the one before it; otherwise both texts begin at that line.
        const int lines = view_->LineCount();
        const int first = first_;
        if (first > lines)
            return;
        const bool hadLine = first < oldLines_;
        const bool hasLine = first < lines;
        const QString feed = first > 0 && hadLine != hasLine ? QStringLiteral("\n") : QString();
        const auto position =
            static_cast<int>(hasLine ? view_->OffsetOf(MemoView::Position{first, 0}) - feed.size() : view_->CharacterCount());
        if (hadLine && removedUnits_ + feed.size() > 0) {
            QString start = feed + removed_;
            Cut(start);
            TextRemovedEvent removed(view_, position, start,
                                     static_cast<int>(std::min<long long>(removedUnits_ + feed.size(), INT_MAX)));
            Announce(removed);
        }
        if (!hasLine)
            return;
        const QString text = AnnouncedText(*view_, first, lines, true, hadLine ? QString() : feed);
        if (text.isEmpty())
            return;
        QAccessibleTextInsertEvent inserted(view_, position, text);
        Announce(inserted);
    }

    MemoView* view_;
    int first_;
    int oldLines_;  // the lines shown when the turn began
    QString removed_;  // from the first changed line on, cut after the cap
    long long removedUnits_ = 0;
};

}  // namespace

void AnnounceLinesReplacing(MemoView* view, int first)
{
    if (!AccessibilityListens())
        return;
    // An announcement that cannot be made for want of memory is not made;
    // the change goes ahead.
    try {
        if (const auto found = PendingAnnouncements().find(view); found != PendingAnnouncements().end())
            found->second->Include(first);
        else
            new PendingAnnouncement(view, first);
    } catch (const std::bad_alloc&) {
    }
}

QString AnnouncedText(const MemoView& view, int first)
{
    return AnnouncedText(view, first, view.LineCount(), true);
}
