// Private to the platform layer and its tests: a notice a screen reader
// speaks at once, wherever the keyboard focus is.
#pragma once

#include <QString>
#include <QWidget>

// Tells assistive technology the text as a notification that shows, lying
// in owner (a status bar, so that a screen reader does not say the role's
// name, else a window). Nothing is made while nobody listens.
void SpeakNotice(QWidget* owner, const QString& text);

// Where a window's notices lie: its status bar, when it shows one, so that
// a notice is heard as the bar's news rather than as "notification", else
// the window itself.
QWidget* NoticeOwner(QWidget* window);
