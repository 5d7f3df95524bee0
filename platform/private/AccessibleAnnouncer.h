// Private to the platform layer and its tests: the one way the layer tells
// assistive technology that something changed.
#pragma once

#include <QAccessible>

using AccessibleObserver = void (*)(QAccessibleEvent* event);

// A removal whose text may be only the start of what went: the text of a
// huge removal is cut, so that the bus is never flooded, but its length is
// the whole length, so that a client's offsets stay those of the text.
class TextRemovedEvent : public QAccessibleTextRemoveEvent {
public:
    TextRemovedEvent(QObject* object, int position, const QString& start, int length)
        : QAccessibleTextRemoveEvent(object, position, start), length_(length) {}
    int Length() const { return length_; }

private:
    int length_;
};

// Sends the event on when assistive technology listens, and shows it to
// the observer, if one is set.
void Announce(QAccessibleEvent& event);

// Whether an announcement would reach anyone: events that cost work to
// build (the text of a large append) are built only then.
bool AccessibilityListens();

// Sets the observer (nullptr for none) and gives back the one before. Tests
// see the events through it: Qt passes none on while no screen reader
// listens, as on the offscreen platform.
AccessibleObserver SetAccessibleObserver(AccessibleObserver observer);
