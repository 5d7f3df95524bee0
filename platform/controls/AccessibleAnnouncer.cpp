// The one way the platform layer tells assistive technology of a change.
#include "platform/private/AccessibleAnnouncer.h"

namespace {

AccessibleObserver observer_ = nullptr;

}  // namespace

void Announce(QAccessibleEvent& event)
{
    if (observer_)
        observer_(&event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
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
