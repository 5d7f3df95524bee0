// The advances of the characters of one font, measured once and shared by
// every view that shows text in that font.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// Each character is measured the first time it is asked for and kept: a
// million-line text is measured one character at a time, and most of it is
// ASCII, read here from a table. An answer never changes and nothing is ever
// evicted, so asking cannot disturb what an earlier answer was used for.
// Advances are in 1/64 pixel, as the font engine gives them, so that sums
// are exact in any order.
class CharAdvances {
public:
    using Measure = std::function<std::int64_t(char32_t)>;

    explicit CharAdvances(Measure measure);

    std::int64_t Of(char32_t code) const
    {
        if (code < ascii_.size()) {
            std::int64_t& known = ascii_[code];
            if (known < 0)
                known = measure_(code);
            return known;
        }
        return OfOther(code);
    }
    // In whole pixels, rounded as QFontMetrics rounds a character's advance.
    int Pixels(char32_t code) const { return static_cast<int>((Of(code) + 32) >> 6); }

private:
    std::int64_t OfOther(char32_t code) const;

    Measure measure_;
    mutable std::array<std::int64_t, 128> ascii_;         // -1 until measured
    mutable std::vector<std::int32_t> basicPlane_;        // the rest of the BMP, made when first needed
    mutable std::unordered_map<char32_t, std::int32_t> others_;
};
