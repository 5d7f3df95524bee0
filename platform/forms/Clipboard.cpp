// The clipboard's text on QClipboard.
#include "platform/forms/Clipboard.h"
#include "platform/private/QtBridge.h"

#include <QClipboard>
#include <QGuiApplication>

std::string ClipboardText()
{
    return QGuiApplication::instance() ? FromQString(QGuiApplication::clipboard()->text()) : std::string();
}
