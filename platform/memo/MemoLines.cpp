// The memo's line store: appends, replacements and the batch commit.
#include "platform/memo/MemoLines.h"
#include "platform/storage/LargeBlocks.h"

#include <algorithm>
#include <new>
#include <iterator>

std::string TMemoLines::Strings(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return std::string(Line(index));
}

void TMemoLines::MakeRoomForOneMore()
{
    if (lines_.size() == lines_.capacity())
        lines_.reserve(std::max<std::size_t>(16, 2 * lines_.size()));
}

void TMemoLines::Append(const std::string& line)
{
    // The line goes in whole or not at all.
    const int oldCount = Count();
    Replacing(oldCount);
    MakeRoomForOneMore();
    lines_.push_back(places_.Of(text_.Store(line)));
    Changed(oldCount, oldCount, true);
}

void TMemoLines::Clear()
{
    const int oldCount = Count();
    Replacing(0);
    lines_.clear();
    places_.Clear();
    text_.Clear();
    Changed(0, oldCount, true);
}

std::string TMemoLines::Text() const
{
    std::size_t size = 0;
    for (const LinePlaces::Place place : lines_)
        size += places_.Line(place).size() + 2;
    std::string text;
    ReserveLargeText(text, size);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += places_.Line(lines_[i]);
    }
    return text;
}

void TMemoLines::SetText(const std::string& text)
{
    // Split straight into a fresh arena. The old lines stay until the new
    // ones are whole.
    Places lines;
    lines.reserve(CountLines(text));
    LinePlaces places;
    Arena arena;
    arena.Reserve(text.size());
    ForEachLine(text, [&](std::string_view line) { lines.push_back(places.Of(arena.Store(line))); });
    const int oldCount = Count();
    Replacing(0);
    lines_.swap(lines);
    places_.Swap(places);
    text_.Swap(arena);
    Changed(0, oldCount, false);
}

void TMemoLines::Replace(int first, int count, std::span<const std::string_view> lines)
{
    // Store the new lines first: if memory runs out there, the old ones
    // stand, and what was stored is counted as unused.
    std::vector<LinePlaces::Place> stored;
    stored.reserve(lines.size());
    try {
        for (const std::string_view line : lines)
            stored.push_back(places_.Of(text_.Store(line)));
        lines_.reserve(lines_.size() + stored.size());
    } catch (...) {
        for (const LinePlaces::Place place : stored)
            text_.Forget(places_.Line(place).size());
        throw;
    }
    const auto begin = lines_.begin() + first;
    for (auto line = begin; line != begin + count; ++line)
        text_.Forget(places_.Line(*line).size());
    const std::ptrdiff_t shared = std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(stored.size()));
    if (static_cast<std::ptrdiff_t>(stored.size()) > shared)
        lines_.insert(begin + shared, stored.begin() + shared, stored.end());
    else
        lines_.erase(begin + shared, begin + count);
    std::copy(stored.begin(), stored.begin() + shared, lines_.begin() + first);
    CompactIfMostlyUnused();
}

void TMemoLines::CompactIfMostlyUnused()
{
    const std::size_t unused = text_.UnusedBytes();
    if (unused < (std::size_t{1} << 20) || unused < text_.StoredBytes() - unused)
        return;
    try {
        Arena arena;
        arena.Reserve(text_.StoredBytes() - unused);
        LinePlaces places;
        Places lines;
        lines.reserve(lines_.size());
        for (const LinePlaces::Place place : lines_)
            lines.push_back(places.Of(arena.Store(places_.Line(place))));
        lines_.swap(lines);
        places_.Swap(places);
        text_.Swap(arena);
    } catch (const std::bad_alloc&) {
        // The lines stay where they are, unused text and all.
    }
}

void TMemoLines::Replacing(int first)
{
    if (observer_)
        observer_->LinesReplacing(first);
}

// Every change of the program replaces the lines from some line to the end,
// so a batch of them is one such replacement from the first line it touched.
void TMemoLines::Changed(int first, int oldCount, bool endsWithBreak)
{
    if (UpdateCount() > 0) {
        batchFirst_ = batchFirst_ < 0 ? first : std::min(batchFirst_, first);
        batchEndsWithBreak_ = endsWithBreak;
        return;
    }
    if (observer_)
        observer_->LinesReplaced(first, oldCount - first, endsWithBreak);
}

void TMemoLines::SetUpdateState(bool updating)
{
    if (updating) {
        batchFirst_ = -1;
        batchOldCount_ = Count();
        return;
    }
    if (batchFirst_ < 0)
        return;
    const int first = batchFirst_;
    batchFirst_ = -1;
    if (observer_)
        observer_->LinesReplaced(first, batchOldCount_ - first, batchEndsWithBreak_);
}
