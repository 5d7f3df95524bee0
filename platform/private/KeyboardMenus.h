// Private to the platform layer: context menus the keyboard opens.
#pragma once

class QKeyEvent;
class QMenu;
class QPoint;

// Shift+F10 or the Menu key, which ask for the context menu of the control
// that has the focus. X11 turns the Menu key into a context menu event as
// well; Shift+F10 and the other platforms give only the key.
bool IsContextMenuKey(const QKeyEvent& event);

// Opens a menu at a point of the screen with the item Down would select
// selected (the first that can be chosen): a screen reader says it at once,
// where a menu opened with none is silent. A menu the mouse opens has none,
// as on the desktop.
void PopupFromKeyboard(QMenu& menu, const QPoint& at);
