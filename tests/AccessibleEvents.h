// Records what the program tells assistive technology, for one test.
#pragma once

#include "platform/private/AccessibleAnnouncer.h"

#include <QAccessible>
#include <string>
#include <vector>

struct AccessibleEventRecord {
    QAccessible::Event type;
    QAccessible::Role role;
    std::string name;
};

// While alive, every event the platform layer announces is kept.
class AccessibleEventRecorder {
public:
    AccessibleEventRecorder()
    {
        Events().clear();
        previous_ = SetAccessibleObserver(&Record);
    }
    ~AccessibleEventRecorder()
    {
        SetAccessibleObserver(previous_);
    }

    static std::vector<AccessibleEventRecord>& Events()
    {
        static std::vector<AccessibleEventRecord> events;
        return events;
    }
    // The events of one type, in order.
    static std::vector<AccessibleEventRecord> OfType(QAccessible::Event type)
    {
        std::vector<AccessibleEventRecord> found;
        for (const AccessibleEventRecord& event : Events())
            if (event.type == type)
                found.push_back(event);
        return found;
    }

private:
    static void Record(QAccessibleEvent* event)
    {
        QAccessibleInterface* target = event->accessibleInterface();
        Events().push_back({event->type(), target ? target->role() : QAccessible::NoRole,
                            target ? target->text(QAccessible::Name).toStdString() : std::string()});
    }
    AccessibleObserver previous_ = nullptr;
};
