// The canvas on a QPainter.
#include "platform/Graphics.h"
#include "platform/QtBridge.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

struct TCanvas::PaintCache {
    std::string fontName;
    int fontHeight = 0;
    QFont font;
    QFontMetrics metrics{QFont()};
    QRect visible;  // empty when not painting
};

TCanvas::PaintCache& TCanvas::Cache() const
{
    if (!cache_)
        cache_ = std::make_shared<PaintCache>();
    if (cache_->fontName != Font.Name || cache_->fontHeight != Font.Height) {
        cache_->fontName = Font.Name;
        cache_->fontHeight = Font.Height;
        cache_->font = ToQFont(Font);
        cache_->metrics = QFontMetrics(cache_->font);
    }
    return *cache_;
}

void TCanvas::BeginPaint(QPainter* painter)
{
    painter_ = painter;
    penX_ = penY_ = 0;
    textAlign_ = TA_LEFT | TA_TOP;
    PaintCache& cache = Cache();
    // The surface in the canvas's own coordinates: a picture painted at a
    // larger scale shows the same part of the drawing.
    cache.visible = painter->device() ? painter->transform().inverted().mapRect(
                                            QRect(0, 0, painter->device()->width(), painter->device()->height()))
                                      : QRect();
    painter->setFont(cache.font);
}

void TCanvas::EndPaint()
{
    painter_ = nullptr;
}

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    if (painter_) {
        // One pixel wide in the canvas's units, so a scaled picture scales it.
        painter_->setPen(QPen(ToQColor(PenColor), 1));
        painter_->drawLine(penX_, penY_, x, y);
    }
    penX_ = x;
    penY_ = y;
}

int TCanvas::TextWidth(const std::string& text) const
{
    return Cache().metrics.horizontalAdvance(ToQString(text));
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    PaintCache& cache = Cache();
    const QFontMetrics& metrics = cache.metrics;
    penY_ = y;
    // A text whose row lies outside the surface would paint nothing: a big
    // molecule's far carbons cost nothing then.
    if (!painter_ || y >= cache.visible.bottom() + 1 || y + metrics.height() <= cache.visible.top()) {
        penX_ = x;
        return;
    }
    const QString s = ToQString(text);
    const int width = metrics.horizontalAdvance(s);
    const int left = (textAlign_ & TA_CENTER) == TA_CENTER ? x - width / 2 : x;
    penX_ = x + width;
    if (left >= cache.visible.right() + 1 || left + width <= cache.visible.left())
        return;
    painter_->fillRect(QRect(left, y, width, metrics.height()), ToQColor(BrushColor));
    painter_->setFont(cache.font);
    painter_->setPen(ToQColor(Font.Color));
    painter_->drawText(left, y + metrics.ascent(), s);
}

unsigned SetTextAlign(HDC dc, unsigned align)
{
    const unsigned previous = dc->textAlign_;
    dc->textAlign_ = align;
    return previous;
}
