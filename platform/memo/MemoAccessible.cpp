// The memo's accessible text interface for screen readers.
#include "platform/private/MemoAccessible.h"
#include "platform/private/MemoView.h"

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
