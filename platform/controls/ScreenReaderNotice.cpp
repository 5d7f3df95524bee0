// Notices a screen reader speaks without the focus moving: a result the
// user waits for, a confirmation.
//
// Orca 43 speaks inserted text only in the focused object, and a changed
// name only of the focused object or the active window; it has no
// announcement event yet. What it does speak at once, wherever the focus
// is, is a notification that shows: its name, without the role's name when
// the notification lies in a status bar. Each notice is such an object of
// its own, so a screen reader that reads the name after the next notice
// came still reads its own text.
#include "platform/private/ScreenReaderNotice.h"
#include "platform/private/AccessibleAnnouncer.h"
#include "platform/private/AccessiblePart.h"

#include <QPointer>
#include <QTimer>

namespace {

// How long a screen reader has to read a notice's name after its event;
// Orca asks at once, but under load its queue can be seconds behind.
constexpr int kNoticeLifeMs = 60'000;

class NoticeAccessible : public AccessiblePart {
public:
    NoticeAccessible(QWidget* owner, const QString& text) : AccessiblePart(owner), owner_(owner), text_(text) {}

    bool isValid() const override { return !owner_.isNull(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = owner_.isNull() || !owner_->isVisible();
        return state;
    }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return {}; }

private:
    QPointer<QWidget> owner_;
    QString text_;
};

}  // namespace

void SpeakNotice(QWidget* owner, const QString& text)
{
    if (!owner || text.isEmpty() || !AccessibilityListens())
        return;
    auto* notice = new NoticeAccessible(owner, text);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(notice);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    Announce(shown);
    QTimer::singleShot(kNoticeLifeMs, [id] {
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    });
}

QWidget* NoticeOwner(QWidget* window)
{
    for (QWidget* child : window->findChildren<QWidget*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
        if (child->isVisible() && accessible && accessible->role() == QAccessible::StatusBar)
            return child;
    }
    return window;
}
