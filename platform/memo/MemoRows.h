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
// between them (a segment) wraps at blanks, as the class library's memo
// does: a row takes characters while their right edge, summed from cached
// advances from the row's start, stays within the width; at the first one
// that does not fit, the row ends after the last blank (space or tab) before
// it, and the word it belongs to starts the next row. Blanks never end a row
// themselves: those at the end of a row stay on it, past the edge if need
// be. A word is cut inside only when it starts its row and is still wider,
// at the character that no longer fits (a row takes one character at least).
// A line narrower than the width is one row, known from its width alone;
// the others are walked once for each width, and a line of many rows keeps
// where every 16th of its rows starts, so that any row of it is found by
// walking at most 16 rows. The rows at the width before are kept while no
// line changes, so that going back to it (a window maximized and restored)
// walks nothing. Widths are integers, so sums agree in any order.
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

    long long RowCount() const { return shown_.blockStart.empty() ? 0 : shown_.blockStart.back(); }
    long long FirstRowOf(int line) const;
    Row RowAt(long long row) const;
    // The row that shows the caret at a byte offset: at a wrap point, the
    // row that begins there.
    long long RowOf(int line, int byte) const;
    std::int64_t WrapWidth() const { return shown_.width; }

private:
    // Of each line, its width is kept, all that is needed to tell that it
    // fits in one row; a width beyond 32 bits is kept as kWide, wider than
    // any row. A line with breaks is walked at any width.
    static constexpr std::uint32_t kUnmeasured = 0xFFFFFFFF, kBreaks = 0xFFFFFFFE, kWide = 0xFFFFFFFD;
    // And its row count at this width, in a byte: kUnplaced until walked,
    // kMany when it has more than kMarkRows rows, then counted in many.
    static constexpr std::uint8_t kUnplaced = 0, kMany = 0xFF;
    static constexpr int kMarkRows = 16;
    // Where a row starts, and the end of its segment.
    struct RowStart {
        int begin;
        int segmentEnd;
    };
    struct ManyRows {
        std::int32_t rows = 0;
        std::vector<RowStart> marks;  // the start of rows 0, kMarkRows, 2 * kMarkRows...
    };
    // Rows are counted in blocks of lines: the first row of every block is
    // kept, and a line's row is found from its block's.
    static constexpr int kBlockLines = 64;
    // The rows at one width.
    struct Placement {
        explicit Placement(std::int64_t at = -1) : width(at) {}
        std::int64_t width;  // -1 when nothing is kept
        std::vector<std::uint8_t, LargeBlockAllocator<std::uint8_t>> rowCounts;  // per line, or kUnplaced, kMany
        std::unordered_map<int, ManyRows> many;
        std::vector<long long> blockStart;  // the first row of every block, then the row count
    };

    // The advance of the character at i, which moves i past it.
    std::int64_t AdvanceAt(std::string_view text, std::size_t& i) const;
    // An ASCII character's, kept here after the first time it is asked for.
    // Inline: a pasted million bonds are fourteen million characters.
    std::int64_t AsciiAdvance(unsigned char byte) const
    {
        const std::int64_t known = ascii_[byte];
        return known >= 0 ? known : FirstAsciiAdvance(byte);
    }
    std::int64_t FirstAsciiAdvance(unsigned char byte) const;
    // The width of the characters from i to the first one that starts at or
    // after stop, where i ends.
    std::int64_t WidthUpTo(std::string_view text, std::size_t& i, std::size_t stop) const;
    void Measure(int line);
    // Measures the line when it fits in one row at this width, as most do;
    // leaves the others to the walk that places them.
    void MeasureIfOneRow(int line);
    // Walks the line's rows at this width, and counts them; measures the
    // line too when it was not.
    void Place(int line);
    std::int32_t RowsOf(int line) const;
    RowStart FirstRow(int line, std::string_view text) const;
    // Where the row that starts at `at` ends: the start of the next row of
    // its segment, or the segment's end.
    int RowEnd(std::string_view text, RowStart at) const;
    // The same, and (kWidth, at a wrap width) the width of its characters.
    template <bool kWidth>
    int RowEndOf(std::string_view text, RowStart at, std::int64_t& width) const;
    // Moves `at` to the start of the row after the one that ends at end;
    // false when that row was the line's last.
    static bool NextRow(std::string_view text, RowStart& at, int end);

    const Source& source_;
    std::shared_ptr<const CharAdvances> advances_;
    mutable std::array<std::int64_t, 128> ascii_;  // -1 until asked for
    std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> widths_;  // per line, or kUnmeasured, kBreaks
    Placement shown_{0};  // at the wrap width
    Placement kept_;      // at the width before, while it is whole and no line changed
    int dirtyFrom_ = 0;
    bool rebuild_ = true;
};
