// Records what the program tells assistive technology, for one test.
#pragma once

#include "platform/private/AccessibleAnnouncer.h"

#include <QAccessible>
#include <algorithm>
#include <string>
#include <vector>

struct AccessibleEventRecord {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::Role parentRole = QAccessible::NoRole;
    std::string name;
    std::string description;  // the target's, as the event came
    const QObject* object = nullptr;  // the event's object, as it came
    // A text insertion's or removal's place and text, and the whole length
    // of a removal, whose text may be only its start.
    int position = -1;
    QString inserted;
    QString removed;
    int removedLength = 0;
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

    // The copy of an object's text a client holds once it applied, from
    // copy, every insertion and removal told of the object in order (an
    // update is both, the removal first). An event that reaches past the
    // copy's end is applied as far as the copy goes, and the first such is
    // told in fault.
    static QString CopyAfter(const QObject* object, QString copy, std::string* fault)
    {
        for (const AccessibleEventRecord& event : Events()) {
            if (event.object != object || (event.type != QAccessible::TextInserted &&
                                           event.type != QAccessible::TextRemoved && event.type != QAccessible::TextUpdated))
                continue;
            const bool inserted = event.type == QAccessible::TextInserted;
            const int length = inserted ? 0 : event.removedLength;
            if ((event.position < 0 || event.position + length > copy.size()) && fault && fault->empty())
                *fault = std::string(inserted ? "an insertion" : "a removal") + " at " + std::to_string(event.position) +
                         " of " + std::to_string(inserted ? event.inserted.size() : length) + " units in a copy of " +
                         std::to_string(copy.size());
            const qsizetype at = std::clamp<qsizetype>(event.position, 0, copy.size());
            copy.remove(at, length);
            copy.insert(at, event.inserted);
        }
        return copy;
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
        record.object = event->object();
        if (event->type() == QAccessible::TextInserted) {
            const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
            record.position = insert->changePosition();
            record.inserted = insert->textInserted();
        }
        if (event->type() == QAccessible::TextUpdated) {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            record.position = update->changePosition();
            record.removed = update->textRemoved();
            record.removedLength = static_cast<int>(record.removed.size());
            record.inserted = update->textInserted();
        }
        if (event->type() == QAccessible::TextRemoved) {
            const auto* removal = static_cast<QAccessibleTextRemoveEvent*>(event);
            record.position = removal->changePosition();
            record.removed = removal->textRemoved();
            const auto* cut = dynamic_cast<const TextRemovedEvent*>(removal);
            record.removedLength = cut ? cut->Length() : static_cast<int>(record.removed.size());
        }
        if (event->type() == QAccessible::StateChanged) {
            record.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
            record.expanded = target && target->state().expanded;
        }
        Events().push_back(std::move(record));
    }
    AccessibleObserver previous_ = nullptr;
};
