// Where the memo's lines break into rows, walked plainly a word at a time:
// each segment (the text between two line breaks) is a run of words, each
// with the blanks (spaces and tabs) after it; a word goes on the row when it
// fits in what is left of the width, or when the row is still empty, and
// else starts the next row; its blanks always go on after it. A word that
// does not fit on an empty row is cut: the row takes its characters while
// they fit (one at least), and the rest starts the next row. A width of 0
// wraps nothing. The tests compare MemoRows with it.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ReferenceSegment {
    int line = 0;
    int begin = 0, end = 0;  // bytes of the line, the break left out
    long long firstRow = 0;  // counted from the first line's first row
    // Where each of its rows begins; one more, `end`, closes the last.
    std::vector<int> rowStarts;
    // Each character's first byte and its row within the segment.
    std::vector<std::pair<int, long long>> characters;

    long long RowCount() const { return static_cast<long long>(rowStarts.size()) - 1; }
};

inline std::vector<ReferenceSegment> ReferenceRows(const std::vector<std::string>& lines,
                                                   const std::function<std::int64_t(char32_t)>& advance,
                                                   std::int64_t width)
{
    std::vector<ReferenceSegment> segments;
    long long row = 0;
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        const std::string& text = lines[static_cast<std::size_t>(line)];
        std::size_t begin = 0;
        for (;;) {
            std::size_t end = text.find_first_of("\r\n", begin);
            if (end == std::string::npos)
                end = text.size();
            ReferenceSegment segment;
            segment.line = line;
            segment.begin = static_cast<int>(begin);
            segment.end = static_cast<int>(end);
            segment.firstRow = row;
            segment.rowStarts.push_back(static_cast<int>(begin));
            struct Character {
                int byte;
                char32_t code;
            };
            std::vector<Character> chars;
            int at = static_cast<int>(begin);
            for (char32_t code : QString::fromStdString(text.substr(begin, end - begin)).toStdU32String()) {
                chars.push_back({at, code});
                at += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
            }
            const auto blank = [](char32_t code) { return code == U' ' || code == U'\t'; };
            long long r = 0;
            std::int64_t x = 0;  // what the row holds so far
            bool empty = true;
            const auto place = [&](const Character& c) {
                segment.characters.emplace_back(c.byte, r);
                x += advance(c.code);
                empty = false;
            };
            const auto newRow = [&](const Character& c) {
                ++r;
                x = 0;
                empty = true;
                segment.rowStarts.push_back(c.byte);
            };
            for (std::size_t k = 0; k < chars.size();) {
                std::size_t wordEnd = k;
                std::int64_t word = 0;
                for (; wordEnd < chars.size() && !blank(chars[wordEnd].code); ++wordEnd)
                    word += advance(chars[wordEnd].code);
                if (width > 0 && x + word > width && !empty)
                    newRow(chars[k]);
                for (; k < wordEnd; ++k) {
                    if (width > 0 && x + advance(chars[k].code) > width && !empty)
                        newRow(chars[k]);
                    place(chars[k]);
                }
                for (; k < chars.size() && blank(chars[k].code); ++k)
                    place(chars[k]);
            }
            segment.rowStarts.push_back(static_cast<int>(end));
            row += segment.RowCount();
            segments.push_back(std::move(segment));
            if (end == text.size())
                break;
            begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    return segments;
}
