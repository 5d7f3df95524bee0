// The lines and texts of an SVG the canvas wrote, read back for the picture tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <string>
#include <vector>

namespace {

struct SvgLine {
    int x1, y1, x2, y2;
    bool operator==(const SvgLine&) const = default;
};

struct SvgText {
    std::string text;
    double x, y;  // left end of the baseline
};

// The lines and texts of an SVG written by the canvas, in document order.
struct SvgDrawing {
    std::vector<SvgLine> lines;
    std::vector<SvgText> texts;
    bool untransformed = true;  // every group drawn at the window's own scale
    QString error;
};

inline SvgDrawing ReadSvg(const QByteArray& svg)
{
    SvgDrawing drawing;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString transform = attributes.value(QLatin1String("transform")).toString();
        if (!transform.isEmpty() && transform != QLatin1String("matrix(1,0,0,1,0,0)"))
            drawing.untransformed = false;
        if (xml.name() == QLatin1String("polyline")) {
            const QStringList points =
                attributes.value(QLatin1String("points")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (qsizetype i = 1; i < points.size(); ++i) {
                const QStringList a = points[i - 1].split(QLatin1Char(','));
                const QStringList b = points[i].split(QLatin1Char(','));
                drawing.lines.push_back({a[0].toInt(), a[1].toInt(), b[0].toInt(), b[1].toInt()});
            }
        } else if (xml.name() == QLatin1String("text")) {
            const double x = attributes.value(QLatin1String("x")).toDouble();
            const double y = attributes.value(QLatin1String("y")).toDouble();
            drawing.texts.push_back({xml.readElementText().toStdString(), x, y});
        }
    }
    if (xml.hasError())
        drawing.error = xml.errorString();
    return drawing;
}

}  // namespace
