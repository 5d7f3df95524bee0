// The clipboard's text on QClipboard.
#include "platform/forms/Clipboard.h"
#include "platform/private/QtBridge.h"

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

}  // namespace

std::string ClipboardText()
{
    if (!QGuiApplication::instance())
        return {};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (const auto* copied = dynamic_cast<const CopiedText*>(data))
        return copied->Utf8();
    return data ? FromQString(data->text()) : std::string();
}

void SetClipboardText(std::string text)
{
    QGuiApplication::clipboard()->setMimeData(new CopiedText(std::move(text)));
}
