// Records what the program tells assistive technology, for one test.
#pragma once

#include "platform/private/AccessibleAnnouncer.h"

#include <QAccessible>
#include <string>
#include <vector>

struct AccessibleEventRecord {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::Role parentRole = QAccessible::NoRole;
    std::string name;
    std::string description;  // the target's, as the event came
    // A text insertion's place and text.
    int position = -1;
    QString inserted;
    // A state change's states, and the target's expanded state then.
    QAccessible::State changed;
    bool expanded = false;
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
        AccessibleEventRecord record;
        record.type = event->type();
        record.role = target ? target->role() : QAccessible::NoRole;
        if (target) {
            if (QAccessibleInterface* parent = target->parent())
                record.parentRole = parent->role();
            record.name = target->text(QAccessible::Name).toStdString();
            record.description = target->text(QAccessible::Description).toStdString();
        }
        if (event->type() == QAccessible::TextInserted) {
            const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
            record.position = insert->changePosition();
            record.inserted = insert->textInserted();
        }
        if (event->type() == QAccessible::StateChanged) {
            record.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
            record.expanded = target && target->state().expanded;
        }
        Events().push_back(std::move(record));
    }
    AccessibleObserver previous_ = nullptr;
};
