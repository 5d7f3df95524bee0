// The canvas on a QPainter.
#include "platform/Graphics.h"
#include "platform/QtBridge.h"

#include <QFontMetrics>
#include <QPainter>

void TCanvas::BeginPaint(QPainter* painter)
{
    painter_ = painter;
    penX_ = penY_ = 0;
    textAlign_ = TA_LEFT | TA_TOP;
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
        painter_->setPen(QPen(ToQColor(PenColor), 0));
        painter_->drawLine(penX_, penY_, x, y);
    }
    penX_ = x;
    penY_ = y;
}

int TCanvas::TextWidth(const std::string& text) const
{
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(ToQString(text));
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    const QString s = ToQString(text);
    const QFont font = ToQFont(Font);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(s);
    const int left = (textAlign_ & TA_CENTER) == TA_CENTER ? x - width / 2 : x;
    if (painter_) {
        painter_->fillRect(QRect(left, y, width, metrics.height()), ToQColor(BrushColor));
        painter_->setFont(font);
        painter_->setPen(ToQColor(Font.Color));
        painter_->drawText(left, y + metrics.ascent(), s);
    }
    penX_ = x + width;
    penY_ = y;
}

unsigned SetTextAlign(HDC dc, unsigned align)
{
    const unsigned previous = dc->textAlign_;
    dc->textAlign_ = align;
    return previous;
}
