// The canvas on a QPainter.
#include "platform/controls/Graphics.h"
#include "platform/private/QtBridge.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

struct TCanvas::PaintCache {
    std::string fontName;
    int fontHeight = 0;
    QFont font;
    QFontMetrics metrics{QFont()};
    // No character of a text is wider than this per byte of its UTF-8 form:
    // the font's widest glyph, or twice its height for a glyph that another
    // font stands in for.
    int widthBoundPerByte = 0;
    // The metrics' height and ascent, read once: each reading locks the font
    // engine.
    int height = 0;
    int ascent = 0;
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
        cache_->height = cache_->metrics.height();
        cache_->ascent = cache_->metrics.ascent();
        cache_->widthBoundPerByte = std::max(cache_->metrics.maxWidth(), 2 * cache_->height);
    }
    return *cache_;
}

void TCanvas::BeginPaint(QPainter* painter)
{
    painter_ = painter;
    penX_ = penY_ = 0;
    penAfterText_.reset();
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
    penAfterText_.reset();
}

int TCanvas::SettlePenX()
{
    if (penAfterText_) {
        penX_ += TextWidth(*penAfterText_);
        penAfterText_.reset();
    }
    return penX_;
}

void TCanvas::LineTo(int x, int y)
{
    const int fromX = SettlePenX();
    const int fromY = penY_;
    penX_ = x;
    penY_ = y;
    if (!painter_)
        return;
    // A line with both ends beyond the same edge of the surface cannot cross it.
    const QRect& visible = Cache().visible;
    if ((fromX < visible.left() && x < visible.left()) || (fromX > visible.right() && x > visible.right()) ||
        (fromY < visible.top() && y < visible.top()) || (fromY > visible.bottom() && y > visible.bottom()))
        return;
    // One pixel wide in the canvas's units, so a scaled picture scales it.
    painter_->setPen(QPen(ToQColor(PenColor), 1));
    painter_->drawLine(fromX, fromY, x, y);
}

int TCanvas::TextWidth(const std::string& text) const
{
    return Cache().metrics.horizontalAdvance(ToQString(text));
}

bool TCanvas::CanShowBetween(int x1, int y1, int x2, int y2, std::size_t textBytes) const
{
    const std::optional<TReachArea> area = ReachArea(textBytes);
    return area && area->Meets(x1, y1, x2, y2);
}

std::optional<TReachArea> TCanvas::ReachArea(std::size_t textBytes) const
{
    if (!painter_)
        return std::nullopt;
    const PaintCache& cache = Cache();
    // A text reaches at most its bound to either side of its point (centred
    // or not) and one line height below it.
    const long long reach = static_cast<long long>(textBytes) * cache.widthBoundPerByte + 1;
    const QRect& visible = cache.visible;
    return TReachArea{visible.left() - reach, visible.top() - static_cast<long long>(cache.height),
                      visible.right() + reach, visible.bottom() + static_cast<long long>(cache.height)};
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    PaintCache& cache = Cache();
    const QFontMetrics& metrics = cache.metrics;
    // The pen ends past the text; its width is measured only if a line is
    // drawn from there.
    penX_ = x;
    penY_ = y;
    penAfterText_ = text;
    // A text that lies outside the surface paints nothing, and is not even
    // measured: a big molecule's far carbons cost a few comparisons. Its
    // width is bounded without measuring it, centred or not.
    if (!painter_ || y >= cache.visible.bottom() + 1 || y + cache.height <= cache.visible.top())
        return;
    const long long bound = static_cast<long long>(text.size()) * cache.widthBoundPerByte;
    const bool centred = (textAlign_ & TA_CENTER) == TA_CENTER;
    const long long leftBound = centred ? x - bound / 2 - 1 : x;
    const long long rightBound = centred ? x + bound / 2 + 1 : x + bound;
    if (leftBound > cache.visible.right() || rightBound < cache.visible.left())
        return;

    const QString s = ToQString(text);
    const int width = metrics.horizontalAdvance(s);
    const int left = centred ? x - width / 2 : x;
    penX_ = x + width;
    penAfterText_.reset();
    if (left >= cache.visible.right() + 1 || left + width <= cache.visible.left())
        return;
    painter_->fillRect(QRect(left, y, width, cache.height), ToQColor(BrushColor));
    painter_->setFont(cache.font);
    painter_->setPen(ToQColor(Font.Color));
    painter_->drawText(left, y + cache.ascent, s);
}

unsigned SetTextAlign(HDC dc, unsigned align)
{
    const unsigned previous = dc->textAlign_;
    dc->textAlign_ = align;
    return previous;
}
