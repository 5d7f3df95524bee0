// The memo's accessible text interface for screen readers.
#include "platform/private/MemoAccessible.h"
#include "platform/private/AccessibleAnnouncer.h"
#include "platform/private/MemoView.h"

#include <QTimer>
#include <algorithm>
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

QString MemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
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

// The text from the start of a line to the end, cut after the cap: at the
// end of the last line that fits whole, else inside the first line, never
// inside a surrogate pair. Only what is sent is read.
QString AnnouncedText(const MemoView& view, int first)
{
    QString text;
    const int count = view.LineCount();
    for (int line = first; line < count; ++line) {
        if (line > first)
            text += QLatin1Char('\n');
        const std::string_view utf8 = view.LineText(line);
        const qsizetype room = kAnnouncedTextUnits - text.size();
        // A UTF-16 unit takes at most three bytes: that many bytes a unit
        // of room, and one code point more, hold the whole of what fits.
        const std::size_t read = std::min<std::size_t>(utf8.size(), static_cast<std::size_t>(room) * 3 + 4);
        const QString piece = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(read));
        if (piece.size() <= room && read == utf8.size()) {
            text += piece;
            continue;
        }
        if (line > first) {
            text.chop(1);  // the line break before a line that does not fit
            return text;
        }
        qsizetype cut = std::min(room, piece.size());
        if (cut > 0 && piece.at(cut - 1).isHighSurrogate())
            --cut;
        text += piece.left(cut);
        return text;
    }
    return text;
}

namespace {

class PendingAnnouncement;

// The announcement each memo has waiting, if any.
std::unordered_map<const MemoView*, PendingAnnouncement*>& PendingAnnouncements()
{
    static std::unordered_map<const MemoView*, PendingAnnouncement*> pending;
    return pending;
}

// The changes of one turn of the event loop, told when the turn ends. A
// child of the view, it goes with it.
class PendingAnnouncement : public QObject {
public:
    PendingAnnouncement(MemoView* view, int first) : QObject(view), view_(view), first_(first)
    {
        PendingAnnouncements()[view] = this;
        QTimer::singleShot(0, this, [this] { Send(); });
    }
    ~PendingAnnouncement() override
    {
        if (const auto found = PendingAnnouncements().find(view_);
            found != PendingAnnouncements().end() && found->second == this)
            PendingAnnouncements().erase(found);
    }
    void Include(int first) { first_ = std::min(first_, first); }

private:
    void Send()
    {
        // Changes made while the event is built start a new announcement.
        PendingAnnouncements().erase(view_);
        deleteLater();
        const int first = std::clamp(first_, 0, view_->LineCount() - 1);
        const QString text = AnnouncedText(*view_, first);
        if (text.isEmpty())
            return;
        const auto offset = static_cast<int>(view_->OffsetOf(MemoView::Position{first, 0}));
        QAccessibleTextInsertEvent inserted(view_, offset, text);
        Announce(inserted);
    }

    MemoView* view_;
    int first_;
};

}  // namespace

void AnnounceLinesReplaced(MemoView* view, int first)
{
    if (!AccessibilityListens())
        return;
    if (const auto found = PendingAnnouncements().find(view); found != PendingAnnouncements().end())
        found->second->Include(first);
    else
        new PendingAnnouncement(view, first);
}
