// The one way the platform layer tells assistive technology of a change.
#include "platform/private/AccessibleAnnouncer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

AccessibleObserver observer_ = nullptr;

// An object on the accessibility bus: its connection's name and its path,
// as AT-SPI's events name their source and their application.
struct AtspiReference {
    QString service;
    QDBusObjectPath path;
};

}  // namespace

Q_DECLARE_METATYPE(AtspiReference)

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const AtspiReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AtspiReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

// Qt's bridge to AT-SPI passes on no change of the expanded state (up to
// Qt 6.8 at least): that one is sent here, on the bridge's own connection
// and under the path the bridge gives the object, as the bridge sends the
// state changes it knows.
void SendExpandedToAtspi(QAccessibleInterface* target)
{
    const QDBusConnection bus(QStringLiteral("a11y"));  // the name Qt's bridge gives its connection
    if (!target || !bus.isConnected())
        return;
    static const bool registered = (qDBusRegisterMetaType<AtspiReference>(), true);
    (void)registered;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(target));
    const AtspiReference source{bus.baseService(), QDBusObjectPath(path)};
    const AtspiReference application{bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QStringLiteral("expanded") << (target->state().expanded ? 1 : 0) << 0
           << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source))) << QVariant::fromValue(application);
    bus.send(signal);
}

}  // namespace

void Announce(QAccessibleEvent& event)
{
    if (observer_)
        observer_(&event);
    if (!QAccessible::isActive())
        return;
    QAccessible::updateAccessibility(&event);
    if (event.type() == QAccessible::StateChanged) {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
        if (changed.expanded || changed.collapsed)
            SendExpandedToAtspi(event.accessibleInterface());
    }
}

bool AccessibilityListens()
{
    return observer_ != nullptr || QAccessible::isActive();
}

AccessibleObserver SetAccessibleObserver(AccessibleObserver observer)
{
    const AccessibleObserver before = observer_;
    observer_ = observer;
    return before;
}
