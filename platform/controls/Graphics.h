// Graphics: colours, fonts and the drawing canvas, after the class library's
// Graphics unit, with the one GDI call the drawing needs (SetTextAlign).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPainter;

// A point and a rectangle in pixels; a rectangle's right and bottom edges lie
// just outside it, as in the class library.
struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    bool operator==(const TRect&) const = default;
};

using TColor = std::uint32_t;  // 0x00BBGGRR, as the class library stores colours
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindowText = clBlack;
constexpr TColor clBtnFace = 0xF0F0F0;

enum TFontCharset : std::uint8_t { DEFAULT_CHARSET = 1, ARABIC_CHARSET = 178 };

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // negative: character height in pixels
    TColor Color = clWindowText;
    TFontCharset Charset = DEFAULT_CHARSET;
};

// GDI text alignment flags.
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_CENTER = 6;

class TCanvas;
using HDC = TCanvas*;

// Where a line's ends must reach, between them, for it or a text at either end
// to show: bounds included, in the canvas's pixels.
struct TReachArea {
    long long Left = 0;
    long long Top = 0;
    long long Right = 0;
    long long Bottom = 0;
    // Whether the box of the two points meets the area.
    bool Meets(long long x1, long long y1, long long x2, long long y2) const
    {
        return std::max(x1, x2) >= Left && std::min(x1, x2) <= Right && std::max(y1, y2) >= Top &&
               std::min(y1, y2) <= Bottom;
    }
};

// Draws on whatever surface the platform hands it while a paint runs: the
// window during a paint event, or an image. Outside a paint it draws nothing.
class TCanvas {
public:
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Writes the text at the point, as the text alignment says, on an opaque
    // background in the brush colour, and moves the pen past the text.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    // Whether a line between the two points, or a text of at most textBytes
    // bytes written at either, could show on the surface: when not, drawing
    // them paints nothing, and a caller may skip making them.
    bool CanShowBetween(int x1, int y1, int x2, int y2, std::size_t textBytes) const;
    // The area of CanShowBetween: the two points can show when their box
    // meets it. None outside a paint.
    std::optional<TReachArea> ReachArea(std::size_t textBytes) const;
    HDC Handle() { return this; }

    TFont Font;
    TColor BrushColor = clBtnFace;
    TColor PenColor = clBlack;

    // Platform side: the surface of the paint that is running.
    void BeginPaint(QPainter* painter);
    void EndPaint();

private:
    friend unsigned SetTextAlign(HDC dc, unsigned align);
    struct PaintCache;  // what one paint reuses: the font, its metrics, the visible area
    PaintCache& Cache() const;
    // Moves the pen past the text of the last TextOut, if one is waiting to
    // be measured, and returns its x.
    int SettlePenX();
    QPainter* painter_ = nullptr;
    mutable std::shared_ptr<PaintCache> cache_;
    int penX_ = 0;
    int penY_ = 0;
    std::optional<std::string> penAfterText_;  // a text written but not measured yet
    unsigned textAlign_ = TA_LEFT | TA_TOP;
};

// Sets the text alignment of a canvas and returns the previous one.
unsigned SetTextAlign(HDC dc, unsigned align);
