// The memo's rows: measured line widths, wrap points and row starts.
#include "platform/memo/MemoRows.h"
#include "platform/memo/Utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::int64_t kTabAdvance = 80 * 64;  // a tab never moves further than one tab stop

// The end of the segment that starts at begin: the next break or the end.
int SegmentEnd(std::string_view text, int begin)
{
    const void* hit = std::memchr(text.data() + begin, '\n', text.size() - static_cast<std::size_t>(begin));
    const void* cr = std::memchr(text.data() + begin, '\r', text.size() - static_cast<std::size_t>(begin));
    const char* end = text.data() + text.size();
    const char* a = hit ? static_cast<const char*>(hit) : end;
    const char* b = cr ? static_cast<const char*>(cr) : end;
    return static_cast<int>(std::min(a, b) - text.data());
}

// Where the segment after the break at end begins.
int AfterBreak(std::string_view text, int end)
{
    const std::size_t e = static_cast<std::size_t>(end);
    return end + (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n' ? 2 : 1);
}

bool IsBlank(unsigned char byte) { return byte == ' ' || byte == '\t'; }

}  // namespace

MemoRows::MemoRows(const Source& source, std::shared_ptr<const CharAdvances> advances)
    : source_(source), advances_(std::move(advances))
{
    ascii_.fill(-1);
}

std::int64_t MemoRows::AdvanceAt(std::string_view text, std::size_t& i) const
{
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80)
        return advances_->Of(DecodeUtf8(text, i));
    ++i;
    return AsciiAdvance(byte);
}

void MemoRows::SetWrapWidth(std::int64_t width)
{
    if (width == shown_.width)
        return;
    const std::size_t blocks = (widths_.size() + kBlockLines - 1) / kBlockLines;
    const bool whole =
        !rebuild_ && dirtyFrom_ >= static_cast<int>(widths_.size()) && shown_.blockStart.size() == blocks + 1;
    Placement before = std::move(shown_);
    if (kept_.width == width) {
        // Kept whole, and no line changed since.
        shown_ = std::move(kept_);
        dirtyFrom_ = static_cast<int>(widths_.size());
    } else {
        shown_ = Placement(width);
        shown_.rowCounts.assign(widths_.size(), kUnplaced);
        dirtyFrom_ = 0;
    }
    kept_ = whole ? std::move(before) : Placement();
}

void MemoRows::Splice(int first, int removed, int inserted)
{
    kept_ = Placement();
    dirtyFrom_ = std::min(dirtyFrom_, first);
    if (rebuild_ || first + removed > static_cast<int>(widths_.size())) {
        rebuild_ = true;
        return;
    }
    rebuild_ = true;  // until the splice is whole
    const auto replace = [&](auto& perLine, auto fresh) {
        const auto at = perLine.begin() + first;
        if (inserted > removed)
            perLine.insert(at + removed, static_cast<std::size_t>(inserted - removed), fresh);
        else
            perLine.erase(at + inserted, at + removed);
        std::fill(perLine.begin() + first, perLine.begin() + first + inserted, fresh);
    };
    replace(widths_, kUnmeasured);
    replace(shown_.rowCounts, kUnplaced);
    if (!shown_.many.empty()) {
        std::unordered_map<int, ManyRows> moved;
        for (auto& [line, rows] : shown_.many) {
            if (line >= first + removed)
                moved.emplace(line + inserted - removed, std::move(rows));
            else if (line < first)
                moved.emplace(line, std::move(rows));
        }
        shown_.many.swap(moved);
    }
    rebuild_ = false;
}

void MemoRows::SetAdvances(std::shared_ptr<const CharAdvances> advances)
{
    advances_ = std::move(advances);
    ascii_.fill(-1);
    Reset();
}

void MemoRows::Reset()
{
    kept_ = Placement();
    rebuild_ = true;
    dirtyFrom_ = 0;
}

void MemoRows::Update()
{
    const int count = source_.LineCount();
    if (rebuild_ || widths_.size() != static_cast<std::size_t>(count)) {
        shown_.many.clear();
        widths_.assign(static_cast<std::size_t>(count), kUnmeasured);
        shown_.rowCounts.assign(static_cast<std::size_t>(count), kUnplaced);
        rebuild_ = false;
        dirtyFrom_ = 0;
    }
    const std::size_t blocks = (static_cast<std::size_t>(count) + kBlockLines - 1) / kBlockLines;
    if (dirtyFrom_ >= count && shown_.blockStart.size() == blocks + 1)
        return;
    // The blocks before the first changed line keep their first rows, and
    // the lines after it that did not change, their rows.
    const int firstBlock = std::min(dirtyFrom_, count) / kBlockLines;
    const bool kept = static_cast<std::size_t>(firstBlock) < shown_.blockStart.size();
    shown_.blockStart.resize(blocks + 1);
    long long row = firstBlock > 0 && kept ? shown_.blockStart[static_cast<std::size_t>(firstBlock)] : 0;
    for (int line = firstBlock * kBlockLines; line < count; ++line) {
        if (line % kBlockLines == 0)
            shown_.blockStart[static_cast<std::size_t>(line / kBlockLines)] = row;
        // At a wrap width, a new line wider than a row is measured by the
        // walk that places it.
        if (widths_[static_cast<std::size_t>(line)] == kUnmeasured) {
            if (shown_.width <= 0)
                Measure(line);
            else
                MeasureIfOneRow(line);
        }
        if (shown_.rowCounts[static_cast<std::size_t>(line)] == kUnplaced)
            Place(line);
        row += RowsOf(line);
    }
    shown_.blockStart[blocks] = row;
    dirtyFrom_ = count;
}

std::int64_t MemoRows::FirstAsciiAdvance(unsigned char byte) const
{
    std::int64_t& known = ascii_[byte];
    known = byte == '\t' ? kTabAdvance : advances_->Of(byte);
    return known;
}

void MemoRows::Measure(int line)
{
    const std::string_view text = source_.LineText(line);
    shown_.rowCounts[static_cast<std::size_t>(line)] = kUnplaced;
    // Most lines are ASCII without breaks: their width is summed in one
    // pass from the table.
    std::int64_t width = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80 || byte == '\n' || byte == '\r')
            break;
        width += AsciiAdvance(byte);
    }
    if (i < text.size()) {
        if (std::memchr(text.data() + i, '\n', text.size() - i) ||
            std::memchr(text.data() + i, '\r', text.size() - i)) {
            widths_[static_cast<std::size_t>(line)] = kBreaks;
            return;
        }
        width += WidthUpTo(text, i, text.size());
    }
    widths_[static_cast<std::size_t>(line)] = static_cast<std::uint32_t>(std::min<std::int64_t>(width, kWide));
}

void MemoRows::MeasureIfOneRow(int line)
{
    // Most lines are short and ASCII: summed in one pass from the table,
    // stopping where the row would end.
    const std::string_view text = source_.LineText(line);
    std::int64_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || byte == '\n' || byte == '\r')
            return;
        width += AsciiAdvance(byte);
        if (width > shown_.width)
            return;
    }
    widths_[static_cast<std::size_t>(line)] = static_cast<std::uint32_t>(width);
}

std::int64_t MemoRows::WidthUpTo(std::string_view text, std::size_t& i, std::size_t stop) const
{
    // Plain ASCII, the bulk of any log, is summed straight from the table.
    std::int64_t width = 0;
    while (i < stop) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            width += AsciiAdvance(byte);
            ++i;
        } else {
            width += AdvanceAt(text, i);
        }
    }
    return width;
}

template <bool kWidth>
int MemoRows::RowEndOf(std::string_view text, RowStart at, std::int64_t& width) const
{
    if (shown_.width <= 0)
        return at.segmentEnd;
    const auto begin = static_cast<std::size_t>(at.begin);
    const auto end = static_cast<std::size_t>(at.segmentEnd);
    std::int64_t x = 0;  // the right edge of the row's characters so far
    std::size_t afterBlank = begin;
    std::int64_t xAfterBlank = 0;
    for (std::size_t i = begin; i < end;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t next = i + 1;
        // This walk is most of what a new width costs: ASCII is read from
        // the table without a call.
        std::int64_t advance = byte < 0x80 ? ascii_[byte] : -1;
        if (advance < 0) {
            next = i;
            advance = AdvanceAt(text, next);
        }
        if (IsBlank(byte)) {
            afterBlank = next;
            if constexpr (kWidth)
                xAfterBlank = x + advance;
        } else if (x + advance > shown_.width) {
            if (afterBlank > begin) {
                width = xAfterBlank;
                return static_cast<int>(afterBlank);
            }
            width = i > begin ? x : advance;
            return static_cast<int>(i > begin ? i : next);
        }
        x += advance;
        i = next;
    }
    width = x;
    return at.segmentEnd;
}

int MemoRows::RowEnd(std::string_view text, RowStart at) const
{
    std::int64_t unused = 0;
    return RowEndOf<false>(text, at, unused);
}

bool MemoRows::NextRow(std::string_view text, RowStart& at, int end)
{
    if (end < at.segmentEnd) {
        at.begin = end;
        return true;
    }
    if (at.segmentEnd == static_cast<int>(text.size()))
        return false;
    at.begin = AfterBreak(text, at.segmentEnd);
    at.segmentEnd = SegmentEnd(text, at.begin);
    return true;
}

MemoRows::RowStart MemoRows::FirstRow(int line, std::string_view text) const
{
    const bool breaks = widths_[static_cast<std::size_t>(line)] == kBreaks;
    return {0, breaks ? SegmentEnd(text, 0) : static_cast<int>(text.size())};
}

void MemoRows::Place(int line)
{
    std::uint8_t& count = shown_.rowCounts[static_cast<std::size_t>(line)];
    std::uint32_t& width = widths_[static_cast<std::size_t>(line)];
    const bool measured = width != kUnmeasured;
    if (measured && width != kBreaks && (shown_.width <= 0 || (width < kWide && width <= shown_.width))) {
        count = 1;
        return;
    }
    if (!shown_.many.empty())
        shown_.many.erase(line);
    // A line not measured yet is measured by the same walk, as the sum of
    // its rows' widths: a new line is read once.
    const std::string_view text = source_.LineText(line);
    const RowStart first = measured ? FirstRow(line, text) : RowStart{0, SegmentEnd(text, 0)};
    std::vector<RowStart> marks;  // made only for a line of many rows
    std::int32_t rows = 0;
    std::int64_t sum = 0;
    for (RowStart at = first;; ++rows) {
        if (rows > 0 && rows % kMarkRows == 0) {
            if (marks.empty())
                marks.push_back(first);
            marks.push_back(at);
        }
        std::int64_t rowWidth = 0;
        const int end = measured ? RowEnd(text, at) : RowEndOf<true>(text, at, rowWidth);
        sum += rowWidth;
        if (!NextRow(text, at, end))
            break;
    }
    if (!measured)
        width = first.segmentEnd < static_cast<int>(text.size())
                    ? kBreaks
                    : static_cast<std::uint32_t>(std::min<std::int64_t>(sum, kWide));
    ++rows;
    if (rows <= kMarkRows) {
        count = static_cast<std::uint8_t>(rows);
        return;
    }
    shown_.many[line] = ManyRows{rows, std::move(marks)};
    count = kMany;
}

std::int32_t MemoRows::RowsOf(int line) const
{
    const std::uint8_t count = shown_.rowCounts[static_cast<std::size_t>(line)];
    return count != kMany ? count : shown_.many.at(line).rows;
}

long long MemoRows::FirstRowOf(int line) const
{
    const int block = line / kBlockLines;
    long long row = shown_.blockStart[static_cast<std::size_t>(block)];
    for (int before = block * kBlockLines; before < line; ++before)
        row += RowsOf(before);
    return row;
}

MemoRows::Row MemoRows::RowAt(long long row) const
{
    // The last block that starts at or before the row, then its line.
    const auto found = std::upper_bound(shown_.blockStart.begin(), shown_.blockStart.end() - 1, row);
    int line = static_cast<int>(found - shown_.blockStart.begin() - 1) * kBlockLines;
    long long local = row - *(found - 1);
    const int last = static_cast<int>(widths_.size()) - 1;
    for (std::int32_t rows = RowsOf(line); local >= rows && line < last; rows = RowsOf(line)) {
        local -= rows;
        ++line;
    }
    // From the last kept row start at or before it.
    const std::string_view text = source_.LineText(line);
    RowStart at{};
    long long r = 0;
    if (shown_.rowCounts[static_cast<std::size_t>(line)] == kMany) {
        const std::vector<RowStart>& marks = shown_.many.at(line).marks;
        const auto k = std::min(static_cast<std::size_t>(local / kMarkRows), marks.size() - 1);
        at = marks[k];
        r = static_cast<long long>(k) * kMarkRows;
    } else {
        at = FirstRow(line, text);
    }
    for (int end = RowEnd(text, at);; end = RowEnd(text, at), ++r)
        if (r == local || !NextRow(text, at, end))
            return Row{line, at.begin, end};
}

long long MemoRows::RowOf(int line, int byte) const
{
    const std::string_view text = source_.LineText(line);
    RowStart at{};
    long long row = FirstRowOf(line);
    if (shown_.rowCounts[static_cast<std::size_t>(line)] == kMany) {
        const std::vector<RowStart>& marks = shown_.many.at(line).marks;
        const auto before = [](int b, const RowStart& mark) { return b < mark.begin; };
        const auto k =
            static_cast<std::size_t>(std::upper_bound(marks.begin(), marks.end(), byte, before) - marks.begin()) - 1;
        at = marks[k];
        row += static_cast<long long>(k) * kMarkRows;
    } else {
        at = FirstRow(line, text);
    }
    for (;; ++row) {
        const int end = RowEnd(text, at);
        if (byte <= at.segmentEnd && (byte < end || end == at.segmentEnd))
            return row;
        if (!NextRow(text, at, end))
            return row;
    }
}
