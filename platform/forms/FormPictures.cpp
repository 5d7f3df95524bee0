// Pictures of a form's client area: PNG at any scale, SVG, the clipboard.
#include "platform/forms/Forms.h"
#include "platform/private/QtBridge.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>

namespace {

void PaintInto(TForm& form, QImage& image, qreal scale)
{
    QPainter painter(&image);
    painter.scale(scale, scale);
    form.PaintOn(painter);
}

// A fractional scale rounds the size as the window system rounds the
// window's own pixels.
QImage PaintedClientArea(TForm& form, qreal scale)
{
    QImage image(form.Widget()->size() * scale, QImage::Format_RGB32);
    PaintInto(form, image, scale);
    return image;
}

// The picture as the screen shows the window: at the screen's pixel ratio, so
// that on a screen scaled by two it is as sharp as there. It tells its ratio
// to a Qt program that pastes it in this process, and to any other its
// resolution, so that each shows it at the window's size. A screen scaled
// below one still gets every pixel of the window's own size: fewer would
// leave the numbers unreadable.
QImage ScreenPicture(TForm& form)
{
    const qreal ratio = std::max<qreal>(form.Widget()->devicePixelRatioF(), 1);
    QImage image = PaintedClientArea(form, ratio);
    if (ratio != 1) {
        constexpr qreal kDotsPerMeterAt96Dpi = 96 / 0.0254;
        image.setDevicePixelRatio(ratio);
        image.setDotsPerMeterX(qRound(kDotsPerMeterAt96Dpi * ratio));
        image.setDotsPerMeterY(qRound(kDotsPerMeterAt96Dpi * ratio));
    }
    return image;
}

// Paints the client area as SVG into the generator's output, at 96 pixels
// per inch so that one pixel of the window is one unit of the picture.
void PaintSvg(TForm& form, QSvgGenerator& generator)
{
    const QSize size = form.Widget()->size();
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(), size));
    generator.setResolution(96);
    generator.setTitle(form.Widget()->windowTitle());
    QPainter painter(&generator);
    form.PaintOn(painter);
}

QByteArray SvgBytes(TForm& form)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    PaintSvg(form, generator);
    return buffer.data();
}

bool EndsWith(const std::string& text, const char* suffix)
{
    return QString::fromStdString(text).endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

}  // namespace

bool TForm::SaveClientImage(const std::string& fileName, int scale)
{
    return PaintedClientArea(*this, scale).save(ToQString(fileName), "PNG");
}

bool TForm::SaveClientSvg(const std::string& fileName)
{
    QFile file(ToQString(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray svg = SvgBytes(*this);
    return file.write(svg) == svg.size() && file.flush();
}

bool TForm::SaveClientPicture(const std::string& fileName)
{
    if (EndsWith(fileName, ".svg"))
        return SaveClientSvg(fileName);
    return ScreenPicture(*this).save(ToQString(fileName), "PNG");
}

void TForm::CopyClientPicture()
{
    auto* data = new QMimeData;
    data->setImageData(ScreenPicture(*this));
    data->setData(QStringLiteral("image/svg+xml"), SvgBytes(*this));
    QApplication::clipboard()->setMimeData(data);
}

void TForm::PaintClientImage()
{
    // Kept from one call to the next, as a window keeps its backing store
    // between repaints: a new image each time would cost an allocation and
    // a first touch of every one of its pages.
    static QImage image;
    const QSize size = Widget()->size();
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    PaintInto(*this, image, 1);
}
