// Character advances: the table, and the one cache of each Qt font.
#include "platform/controls/CharAdvances.h"
#include "platform/private/QtBridge.h"

#include <QFontMetricsF>
#include <QtMath>
#include <utility>

CharAdvances::CharAdvances(Measure measure) : measure_(std::move(measure))
{
    ascii_.fill(-1);
}

std::int64_t CharAdvances::OfOther(char32_t code) const
{
    if (code < 0x10000) {
        if (basicPlane_.empty())
            basicPlane_.assign(0x10000, -1);
        std::int32_t& known = basicPlane_[code];
        if (known < 0)
            known = static_cast<std::int32_t>(measure_(code));
        return known;
    }
    if (const auto found = others_.find(code); found != others_.end())
        return found->second;
    const auto advance = static_cast<std::int32_t>(measure_(code));
    others_.emplace(code, advance);
    return advance;
}

std::shared_ptr<const CharAdvances> CharAdvancesOf(const QFont& font)
{
    // A program shows a handful of fonts; a cache lives as long as a view
    // in its font does.
    static std::vector<std::pair<QFont, std::weak_ptr<const CharAdvances>>> known;
    std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [knownFont, advances] : known)
        if (knownFont == font)
            return advances.lock();
    // A character measured as a text of its own, as the text layout that
    // paints it lays it out.
    auto advances = std::make_shared<const CharAdvances>([metrics = QFontMetricsF(font)](char32_t code) {
        const char32_t codes[] = {code};
        return static_cast<std::int64_t>(qCeil(metrics.horizontalAdvance(QString::fromUcs4(codes, 1)) * 64));
    });
    known.emplace_back(font, advances);
    return advances;
}
