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
    if (width == wrapWidth_)
        return;
    wrapWidth_ = width;
    dirtyFrom_ = 0;
    for (auto& [line, aside] : aside_)
        aside.rows = -1;
}

void MemoRows::Splice(int first, int removed, int inserted)
{
    dirtyFrom_ = std::min(dirtyFrom_, first);
    if (rebuild_ || first + removed > static_cast<int>(widths_.size())) {
        rebuild_ = true;
        return;
    }
    rebuild_ = true;  // until the splice is whole
    const auto at = widths_.begin() + first;
    if (inserted > removed)
        widths_.insert(at + removed, static_cast<std::size_t>(inserted - removed), kUnmeasured);
    else
        widths_.erase(at + inserted, at + removed);
    std::fill(widths_.begin() + first, widths_.begin() + first + inserted, kUnmeasured);
    if (!aside_.empty()) {
        std::unordered_map<int, Aside> moved;
        for (auto& [line, aside] : aside_) {
            if (line >= first + removed)
                moved.emplace(line + inserted - removed, std::move(aside));
            else if (line < first)
                moved.emplace(line, std::move(aside));
        }
        aside_.swap(moved);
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
    rebuild_ = true;
    dirtyFrom_ = 0;
}

void MemoRows::Update()
{
    const int count = source_.LineCount();
    if (rebuild_ || widths_.size() != static_cast<std::size_t>(count)) {
        aside_.clear();
        widths_.assign(static_cast<std::size_t>(count), kUnmeasured);
        rebuild_ = false;
        dirtyFrom_ = 0;
    }
    const std::size_t blocks = (static_cast<std::size_t>(count) + kBlockLines - 1) / kBlockLines;
    if (dirtyFrom_ >= count && blockStart_.size() == blocks + 1)
        return;
    // The blocks before the first changed line keep their first rows.
    const int firstBlock = std::min(dirtyFrom_, count) / kBlockLines;
    const bool kept = static_cast<std::size_t>(firstBlock) < blockStart_.size();
    blockStart_.resize(blocks + 1);
    long long row = firstBlock > 0 && kept ? blockStart_[static_cast<std::size_t>(firstBlock)] : 0;
    for (int line = firstBlock * kBlockLines; line < count; ++line) {
        if (line % kBlockLines == 0)
            blockStart_[static_cast<std::size_t>(line / kBlockLines)] = row;
        if (widths_[static_cast<std::size_t>(line)] == kUnmeasured)
            Measure(line);
        if (widths_[static_cast<std::size_t>(line)] == kAside) {
            Aside& aside = aside_.at(line);
            if (aside.breaks && aside.rows < 0)
                aside.rows = CountRows(line);
        }
        row += RowsOf(line);
    }
    blockStart_[blocks] = row;
    dirtyFrom_ = count;
}

std::int64_t MemoRows::AsciiAdvance(unsigned char byte) const
{
    std::int64_t& known = ascii_[byte];
    if (known < 0)
        known = byte == '\t' ? kTabAdvance : advances_->Of(byte);
    return known;
}

void MemoRows::Measure(int line)
{
    const std::string_view text = source_.LineText(line);
    if (!aside_.empty())
        aside_.erase(line);
    // Most lines are short, ASCII and without breaks: their width is summed
    // in one pass from the table.
    if (text.size() <= 4 * kChunkBytes) {
        std::int64_t width = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte >= 0x80 || byte == '\n' || byte == '\r')
                break;
            width += AsciiAdvance(byte);
        }
        if (i == text.size() && width < kAside) {
            widths_[static_cast<std::size_t>(line)] = static_cast<std::uint32_t>(width);
            return;
        }
    }
    const bool breaks = std::memchr(text.data(), '\n', text.size()) || std::memchr(text.data(), '\r', text.size());
    // A long line without breaks keeps its width before each 4 KiB boundary.
    const bool chunked = text.size() > 4 * kChunkBytes && !breaks;
    std::vector<std::int64_t> widths;
    std::int64_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (chunked && i >= widths.size() * kChunkBytes) {
            widths.push_back(width);
            continue;
        }
        width += WidthUpTo(text, i, chunked ? std::min(text.size(), widths.size() * kChunkBytes) : text.size());
    }
    if (!breaks && !chunked && width < kAside) {
        widths_[static_cast<std::size_t>(line)] = static_cast<std::uint32_t>(width);
        return;
    }
    Aside& aside = aside_[line];
    aside.width = width;
    aside.breaks = breaks;
    aside.chunks = std::move(widths);
    widths_[static_cast<std::size_t>(line)] = kAside;
}

const MemoRows::Aside* MemoRows::AsideOf(int line) const
{
    return widths_[static_cast<std::size_t>(line)] == kAside ? &aside_.at(line) : nullptr;
}

const std::vector<std::int64_t>* MemoRows::ChunksOf(int line) const
{
    const Aside* aside = AsideOf(line);
    return aside && !aside->chunks.empty() ? &aside->chunks : nullptr;
}

bool MemoRows::HasBreaks(int line) const
{
    const Aside* aside = AsideOf(line);
    return aside && aside->breaks;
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

std::int32_t MemoRows::SegmentRows(std::int64_t width) const
{
    if (wrapWidth_ <= 0 || width <= 0)
        return 1;
    return static_cast<std::int32_t>((width + wrapWidth_ - 1) / wrapWidth_);
}

std::int32_t MemoRows::RowsOf(int line) const
{
    const std::uint32_t width = widths_[static_cast<std::size_t>(line)];
    if (width != kAside)
        return SegmentRows(width);
    const Aside& aside = aside_.at(line);
    return aside.breaks ? aside.rows : SegmentRows(aside.width);
}

std::int32_t MemoRows::CountRows(int line) const
{
    const std::string_view text = source_.LineText(line);
    std::int32_t rows = 0;
    for (int begin = 0;;) {
        const int end = SegmentEnd(text, begin);
        rows += SegmentRows(WidthBetween(line, begin, end));
        if (end == static_cast<int>(text.size()))
            return rows;
        begin = AfterBreak(text, end);
    }
}

long long MemoRows::FirstRowOf(int line) const
{
    const int block = line / kBlockLines;
    long long row = blockStart_[static_cast<std::size_t>(block)];
    for (int before = block * kBlockLines; before < line; ++before)
        row += RowsOf(before);
    return row;
}

std::size_t MemoRows::ChunkStart(std::string_view text, std::size_t chunk)
{
    std::size_t start = chunk * kChunkBytes;
    while (start < text.size() && IsUtf8Continuation(text[start]))
        ++start;
    return start;
}

std::int64_t MemoRows::WidthBefore(int line, int byte) const
{
    const std::string_view text = source_.LineText(line);
    std::size_t i = 0;
    std::int64_t width = 0;
    if (const std::vector<std::int64_t>* chunks = ChunksOf(line)) {
        const std::vector<std::int64_t>& widths = *chunks;
        std::size_t k = std::min(static_cast<std::size_t>(byte) / kChunkBytes, widths.size() - 1);
        if (ChunkStart(text, k) > static_cast<std::size_t>(byte))
            --k;
        i = ChunkStart(text, k);
        width = widths[k];
    }
    return width + WidthUpTo(text, i, static_cast<std::size_t>(byte));
}

std::int64_t MemoRows::WidthBetween(int line, int begin, int end) const
{
    if (ChunksOf(line))
        return WidthBefore(line, end) - WidthBefore(line, begin);
    const std::string_view text = source_.LineText(line);
    std::size_t i = static_cast<std::size_t>(begin);
    return WidthUpTo(text, i, static_cast<std::size_t>(end));
}

int MemoRows::FirstEndingBeyond(int line, int begin, int end, std::int64_t x) const
{
    const std::string_view text = source_.LineText(line);
    std::size_t i = static_cast<std::size_t>(begin);
    std::int64_t width = 0;  // from begin to i
    if (const std::vector<std::int64_t>* chunks = ChunksOf(line)) {
        // Jump to the last 4 KiB boundary that starts left of the target.
        const std::vector<std::int64_t>& widths = *chunks;
        const std::int64_t before = WidthBefore(line, begin);
        const auto k = static_cast<std::size_t>(std::upper_bound(widths.begin(), widths.end(), before + x) - widths.begin());
        if (k > 0 && ChunkStart(text, k - 1) > i) {
            i = ChunkStart(text, k - 1);
            width = widths[k - 1] - before;
        }
    }
    while (i < static_cast<std::size_t>(end)) {
        std::size_t next = i;
        width += AdvanceAt(text, next);
        if (width > x)
            return static_cast<int>(i);
        i = next;
    }
    return end;
}

MemoRows::Row MemoRows::RowAt(long long row) const
{
    // The last block that starts at or before the row, then its line.
    const auto found = std::upper_bound(blockStart_.begin(), blockStart_.end() - 1, row);
    int line = static_cast<int>(found - blockStart_.begin() - 1) * kBlockLines;
    long long local = row - *(found - 1);
    const int last = static_cast<int>(widths_.size()) - 1;
    for (std::int32_t rows = RowsOf(line); local >= rows && line < last; rows = RowsOf(line)) {
        local -= rows;
        ++line;
    }
    const std::string_view text = source_.LineText(line);
    int begin = 0;
    int end = SegmentEnd(text, 0);
    const bool breaks = HasBreaks(line);
    if (breaks) {
        for (;;) {
            const std::int32_t rows = SegmentRows(WidthBetween(line, begin, end));
            if (local < rows || end == static_cast<int>(text.size()))
                break;
            local -= rows;
            begin = AfterBreak(text, end);
            end = SegmentEnd(text, begin);
        }
    }
    if (wrapWidth_ <= 0)
        return Row{line, begin, end};
    const int rowBegin = local == 0 ? begin : FirstEndingBeyond(line, begin, end, local * wrapWidth_);
    const int rowEnd = FirstEndingBeyond(line, rowBegin, end, (local + 1) * wrapWidth_ - (rowBegin == begin ? 0 : WidthBetween(line, begin, rowBegin)));
    return Row{line, rowBegin, rowEnd};
}

long long MemoRows::RowOf(int line, int byte) const
{
    long long row = FirstRowOf(line);
    const std::string_view text = source_.LineText(line);
    int begin = 0;
    int end = SegmentEnd(text, 0);
    while (byte > end) {
        row += SegmentRows(WidthBetween(line, begin, end));
        begin = AfterBreak(text, end);
        end = SegmentEnd(text, begin);
    }
    if (wrapWidth_ <= 0)
        return row;
    const std::int32_t rows = SegmentRows(WidthBetween(line, begin, end));
    if (byte == end)
        return row + rows - 1;
    std::size_t next = static_cast<std::size_t>(byte);
    const std::int64_t rightEdge = WidthBetween(line, begin, byte) + AdvanceAt(text, next);
    const long long local = rightEdge <= 0 ? 0 : (rightEdge + wrapWidth_ - 1) / wrapWidth_ - 1;
    return row + std::min<long long>(local, rows - 1);
}
