// Private to the platform layer: conversions between its types and Qt's.
#pragma once

#include "platform/controls/CharAdvances.h"
#include "platform/controls/Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <string>

inline QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QColor ToQColor(TColor color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// "MS Sans Serif" and other Windows faces are not on Linux: the font keeps
// its pixel height and takes an installed sans face in their place.
QFont ToQFont(const TFont& font);

// The advances of a font's characters, one cache for every view that
// shows the font.
std::shared_ptr<const CharAdvances> CharAdvancesOf(const QFont& font);
