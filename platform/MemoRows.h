// Where a memo's lines break into rows on screen, from measured advances
// rather than a full text layout.
#pragma once

#include "platform/LargeBlocks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The rows of a memo's lines at a wrap width, in 1/64 pixel units. A line
// breaks into rows at its line feeds and carriage returns, and each piece
// between them (a segment) wraps by width: a character belongs to row r of
// its segment when its right edge x, summed from cached advances, lies in
// (r * width, (r + 1) * width]. So a segment of total width w takes
// ceil(w / width) rows, known from w alone; a long line keeps the widths at
// every 4 KiB of its text, so that a row of it is found without measuring
// the whole line again. Widths are integers, so sums agree in any order.
class MemoRows {
public:
    class Source {
    public:
        virtual int LineCount() const = 0;
        virtual const std::string& LineText(int line) const = 0;

    protected:
        ~Source() = default;
    };
    using Advance = std::function<std::int64_t(char32_t)>;
    struct Row {
        int line;
        int begin;  // byte offsets of the row's text in its line
        int end;
    };

    MemoRows(const Source& source, Advance advance);

    // 0 lays every segment out as one row.
    void SetWrapWidth(std::int64_t width);
    // Lines [first, first + removed) were replaced by inserted new ones. May
    // raise std::bad_alloc; the rows are then rebuilt by the next Update.
    void Splice(int first, int removed, int inserted);
    // Forgets every measure (the font changed).
    void Reset();
    // Measures the lines that changed and places the rows again.
    void Update();

    long long RowCount() const { return rowStart_.empty() ? 0 : rowStart_.back(); }
    long long FirstRowOf(int line) const { return rowStart_[static_cast<std::size_t>(line)]; }
    Row RowAt(long long row) const;
    // The row that shows the caret at a byte offset: at a wrap point, the
    // row that begins there.
    long long RowOf(int line, int byte) const;
    std::int64_t WrapWidth() const { return wrapWidth_; }

private:
    struct Info {
        std::int64_t width = 0;  // of the whole line; unused when it has breaks
        std::int32_t rows = 1;
        std::uint8_t flags = 0;
    };
    static constexpr std::uint8_t kMeasured = 1, kBreaks = 2, kChunked = 4;
    static constexpr std::size_t kChunkBytes = 4096;

    // The advance of the character at i, which moves i past it. ASCII, all
    // of a bond text and of the log, is read from a table kept here, since a
    // million-line text is measured one character at a time.
    std::int64_t AdvanceAt(const std::string& text, std::size_t& i) const;
    // The width of the characters from i to the first one that starts at or
    // after stop, where i ends.
    std::int64_t WidthUpTo(const std::string& text, std::size_t& i, std::size_t stop) const;
    void Measure(int line);
    std::int32_t RowsOf(int line) const;
    std::int32_t SegmentRows(std::int64_t width) const;
    static std::size_t ChunkStart(const std::string& text, std::size_t chunk);
    std::int64_t WidthBefore(int line, int byte) const;
    std::int64_t WidthBetween(int line, int begin, int end) const;
    // The first character at or after begin, and before end, whose right
    // edge lies beyond x from begin; end when there is none.
    int FirstEndingBeyond(int line, int begin, int end, std::int64_t x) const;

    const Source& source_;
    Advance advance_;
    mutable std::array<std::int64_t, 128> asciiAdvances_;  // -1 until measured
    std::int64_t wrapWidth_ = 0;
    std::vector<Info, LargeBlockAllocator<Info>> infos_;
    std::vector<long long, LargeBlockAllocator<long long>> rowStart_;  // one more than the lines
    std::unordered_map<int, std::vector<std::int64_t>> chunks_;  // width before each 4 KiB boundary
    int dirtyFrom_ = 0;
    bool rebuild_ = true;
};
