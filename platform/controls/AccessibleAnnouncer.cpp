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

// The path under which Qt's bridge puts an object on the bus.
QString AtspiPath(QAccessibleInterface* target)
{
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(target));
}

// An event of AT-SPI's Object interface about target, sent on the
// connection of Qt's bridge and under the object's path, as the bridge
// sends the events it knows.
void SendToAtspi(QAccessibleInterface* target, const QString& member, const QString& detail, int detail1, int detail2,
                 const QVariant& data)
{
    const QDBusConnection bus(QStringLiteral("a11y"));  // the name Qt's bridge gives its connection
    if (!target || !bus.isConnected())
        return;
    static const bool registered = (qDBusRegisterMetaType<AtspiReference>(), true);
    (void)registered;
    const QString path = AtspiPath(target);
    const AtspiReference application{bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    signal << detail << detail1 << detail2 << QVariant::fromValue(QDBusVariant(data)) << QVariant::fromValue(application);
    bus.send(signal);
}

// Qt's bridge to AT-SPI passes on no change of the expanded state (up to
// Qt 6.8 at least): that one is sent here, with the object itself as the
// event's data, as the bridge sends the state changes it knows.
void SendExpandedToAtspi(QAccessibleInterface* target)
{
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!target || !bus.isConnected())
        return;
    const AtspiReference source{bus.baseService(), QDBusObjectPath(AtspiPath(target))};
    SendToAtspi(target, QStringLiteral("StateChanged"), QStringLiteral("expanded"), target->state().expanded ? 1 : 0, 0,
                QVariant::fromValue(source));
}

// Qt's bridge tells a removal as long as its text: one whose text was cut
// is sent here, with its whole length.
void SendCutRemovalToAtspi(const TextRemovedEvent& removal)
{
    SendToAtspi(removal.accessibleInterface(), QStringLiteral("TextChanged"), QStringLiteral("delete"),
                removal.changePosition(), removal.Length(), removal.textRemoved());
}

}  // namespace

void Announce(QAccessibleEvent& event)
{
    if (observer_)
        observer_(&event);
    if (!QAccessible::isActive())
        return;
    if (const auto* removal = dynamic_cast<const TextRemovedEvent*>(&event);
        removal && removal->Length() > removal->textRemoved().size()) {
        SendCutRemovalToAtspi(*removal);
        return;
    }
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
