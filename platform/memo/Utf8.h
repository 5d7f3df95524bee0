// Stepping through UTF-8 text by code point, for the memo's line store and view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The code point at i, moving i past it; a byte that starts no valid
// sequence reads as U+FFFD and is stepped over alone.
inline char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return lead < 0x80 ? lead : U'\uFFFD';
    }
    char32_t code = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next >> 6) != 2) {
            ++i;
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return code;
}

// The UTF-16 units of the bytes from begin to end, each code point counted
// as QString::fromUtf8 counts it when the text is valid UTF-8.
inline long long Utf16Length(std::string_view text, std::size_t begin, std::size_t end)
{
    long long units = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units += (byte >> 6) != 2;
        units += byte >= 0xF0;
    }
    return units;
}

inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) >> 6) == 2; }

inline int NextUtf8Boundary(std::string_view text, int i)
{
    std::size_t k = static_cast<std::size_t>(i);
    if (k < text.size())
        DecodeUtf8(text, k);
    return static_cast<int>(k);
}

inline int PreviousUtf8Boundary(std::string_view text, int i)
{
    if (i <= 0)
        return 0;
    int k = i - 1;
    while (k > 0 && i - k < 4 && IsUtf8Continuation(text[static_cast<std::size_t>(k)]))
        --k;
    return k;
}

// Whether a text made into a QString and back comes out byte for byte: it
// is UTF-8 without overlong forms, surrogates or code points past U+10FFFF,
// and it does not open with a byte order mark, which the conversion drops.
inline bool RoundTripsThroughUtf16(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        return false;
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if ((word & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > size)
            return false;
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return false;
        i += length;
    }
    return true;
}
