// The clipboard's text on QClipboard.
#include "platform/forms/Clipboard.h"
#include "platform/private/QtBridge.h"
#include "platform/storage/LargeBlocks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A copied text as the clipboard holds it. It offers what a plain text
// offers, so other programs see the same targets as for any text.
class CopiedText : public QMimeData {
public:
    explicit CopiedText(std::string utf8) : utf8_(std::move(utf8)) {}
    const std::string& Utf8() const { return utf8_; }
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return format == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        if (!hasFormat(format))
            return {};
        if (type.id() == QMetaType::QByteArray)
            return QByteArray(utf8_.data(), static_cast<qsizetype>(utf8_.size()));
        return QString::fromUtf8(utf8_.data(), static_cast<qsizetype>(utf8_.size()));
    }

private:
    std::string utf8_;
};

// The text in UTF-8, as QString::toUtf8 makes it. Qt converts a long text a
// character at a time, a paste of 14 MB in tens of milliseconds; ASCII, as
// most pasted text is, narrows four characters at a time.
std::string Utf8Of(const QString& text)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const std::size_t size = static_cast<std::size_t>(text.size());
    std::string utf8;
    ReserveLargeText(utf8, size);
    utf8.resize(size);
    char* out = utf8.data();
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        if ((units[i] | units[i + 1] | units[i + 2] | units[i + 3]) >= 0x80)
            return FromQString(text);
        out[i] = static_cast<char>(units[i]);
        out[i + 1] = static_cast<char>(units[i + 1]);
        out[i + 2] = static_cast<char>(units[i + 2]);
        out[i + 3] = static_cast<char>(units[i + 3]);
    }
    for (; i < size; ++i) {
        if (units[i] >= 0x80)
            return FromQString(text);
        out[i] = static_cast<char>(units[i]);
    }
    return utf8;
}

}  // namespace

std::string ClipboardText()
{
    if (!QGuiApplication::instance())
        return {};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (const auto* copied = dynamic_cast<const CopiedText*>(data))
        return copied->Utf8();
    return data ? Utf8Of(data->text()) : std::string();
}

void SetClipboardText(std::string text)
{
    QGuiApplication::clipboard()->setMimeData(new CopiedText(std::move(text)));
}
