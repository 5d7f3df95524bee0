// Where the memo's lines break into rows, walked plainly a character at a
// time: a character belongs to row r of its segment (the text between two
// line breaks) when its right edge lies in (r * width, (r + 1) * width]; a
// width of 0 wraps nothing. The tests compare MemoRows with it.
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
            // Its characters' rows, then the rows' spans.
            std::int64_t x = 0;
            int at = static_cast<int>(begin);
            for (char32_t code : QString::fromStdString(text.substr(begin, end - begin)).toStdU32String()) {
                x += advance(code);
                segment.characters.emplace_back(at, width > 0 && x > 0 ? (x + width - 1) / width - 1 : 0);
                at += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
            }
            const long long rows = width > 0 && x > 0 ? (x + width - 1) / width : 1;
            // Row r spans from its first character to the next row's; a
            // character wider than the width starts the rows it covers.
            std::vector<int>& starts = segment.rowStarts;
            starts.assign(static_cast<std::size_t>(rows) + 1, static_cast<int>(end));
            starts[0] = static_cast<int>(begin);
            const auto& chars = segment.characters;
            for (auto it = chars.rbegin(); it != chars.rend(); ++it)
                for (long long r = it->second; r >= 1 && (it + 1 == chars.rend() || (it + 1)->second < r); --r)
                    starts[static_cast<std::size_t>(r)] = it->first;
            row += rows;
            segments.push_back(std::move(segment));
            if (end == text.size())
                break;
            begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    return segments;
}
