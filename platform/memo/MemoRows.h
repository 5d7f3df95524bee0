// Where a memo's lines break into rows on screen, from measured advances
// rather than a full text layout.
#pragma once

#include "platform/controls/CharAdvances.h"
#include "platform/storage/LargeBlocks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
        virtual std::string_view LineText(int line) const = 0;

    protected:
        ~Source() = default;
    };
    struct Row {
        int line;
        int begin;  // byte offsets of the row's text in its line
        int end;
    };

    MemoRows(const Source& source, std::shared_ptr<const CharAdvances> advances);

    // 0 lays every segment out as one row.
    void SetWrapWidth(std::int64_t width);
    // Lines [first, first + removed) were replaced by inserted new ones. May
    // raise std::bad_alloc; the rows are then rebuilt by the next Update.
    void Splice(int first, int removed, int inserted);
    // Forgets every measure, to measure again with these advances (the
    // font changed).
    void SetAdvances(std::shared_ptr<const CharAdvances> advances);
    // Forgets every measure.
    void Reset();
    // Measures the lines that changed and places the rows again.
    void Update();

    long long RowCount() const { return blockStart_.empty() ? 0 : blockStart_.back(); }
    long long FirstRowOf(int line) const;
    Row RowAt(long long row) const;
    // The row that shows the caret at a byte offset: at a wrap point, the
    // row that begins there.
    long long RowOf(int line, int byte) const;
    std::int64_t WrapWidth() const { return wrapWidth_; }

private:
    // Most lines are one segment whose width fits 32 bits: that width is all
    // that is kept of them, and their rows follow from it. The others (with
    // breaks, very wide, or long enough to keep widths every 4 KiB) are
    // described aside.
    static constexpr std::uint32_t kUnmeasured = 0xFFFFFFFF, kAside = 0xFFFFFFFE;
    struct Aside {
        std::int64_t width = 0;  // of the whole line; unused when it has breaks
        std::int32_t rows = -1;  // of a line with breaks, -1 until counted at this wrap width
        bool breaks = false;
        std::vector<std::int64_t> chunks;  // a long line without breaks: the width before each 4 KiB boundary
    };
    static constexpr std::size_t kChunkBytes = 4096;
    // Rows are counted in blocks of lines: the first row of every block is
    // kept, and a line's row is found from its block's.
    static constexpr int kBlockLines = 64;

    // The advance of the character at i, which moves i past it.
    std::int64_t AdvanceAt(std::string_view text, std::size_t& i) const;
    // An ASCII character's, kept here after the first time it is asked for.
    std::int64_t AsciiAdvance(unsigned char byte) const;
    // The width of the characters from i to the first one that starts at or
    // after stop, where i ends.
    std::int64_t WidthUpTo(std::string_view text, std::size_t& i, std::size_t stop) const;
    void Measure(int line);
    const Aside* AsideOf(int line) const;
    const std::vector<std::int64_t>* ChunksOf(int line) const;
    bool HasBreaks(int line) const;
    std::int32_t RowsOf(int line) const;
    // Counts the rows of a line with breaks, segment by segment.
    std::int32_t CountRows(int line) const;
    std::int32_t SegmentRows(std::int64_t width) const;
    static std::size_t ChunkStart(std::string_view text, std::size_t chunk);
    std::int64_t WidthBefore(int line, int byte) const;
    std::int64_t WidthBetween(int line, int begin, int end) const;
    // The first character at or after begin, and before end, whose right
    // edge lies beyond x from begin; end when there is none.
    int FirstEndingBeyond(int line, int begin, int end, std::int64_t x) const;

    const Source& source_;
    std::shared_ptr<const CharAdvances> advances_;
    mutable std::array<std::int64_t, 128> ascii_;  // -1 until asked for
    std::int64_t wrapWidth_ = 0;
    std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> widths_;  // per line, or kUnmeasured, kAside
    std::unordered_map<int, Aside> aside_;
    std::vector<long long> blockStart_;  // the first row of every block, then the row count
    int dirtyFrom_ = 0;
    bool rebuild_ = true;
};
