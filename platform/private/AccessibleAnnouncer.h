// Private to the platform layer and its tests: the one way the layer tells
// assistive technology that something changed.
#pragma once

#include <QAccessible>

using AccessibleObserver = void (*)(QAccessibleEvent* event);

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
