// The memo's line store: appends, replacements and the batch commit.
#include "platform/MemoLines.h"
#include "platform/LargeBlocks.h"

#include <algorithm>
#include <iterator>

std::string TMemoLines::Strings(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return Line(index);
}

void TMemoLines::Append(const std::string& line)
{
    const int oldCount = Count();
    std::string copy;
    ReserveLargeText(copy, line.size());
    copy += line;
    lines_.push_back(std::move(copy));  // the line goes in whole or not at all
    Changed(oldCount, oldCount, true);
}

void TMemoLines::Clear()
{
    const int oldCount = Count();
    lines_.clear();
    Changed(0, oldCount, true);
}

std::string TMemoLines::Text() const
{
    std::size_t size = 0;
    for (const std::string& line : lines_)
        size += line.size() + 2;
    std::string text;
    ReserveLargeText(text, size);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines_[i];
    }
    return text;
}

void TMemoLines::SetText(const std::string& text)
{
    LineArray lines = SplitLines(text);
    const int oldCount = Count();
    lines_.swap(lines);
    Changed(0, oldCount, false);
}

void TMemoLines::Replace(int first, int count, std::vector<std::string> lines)
{
    const auto begin = lines_.begin() + first;
    const std::ptrdiff_t shared = std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(lines.size()));
    if (static_cast<std::ptrdiff_t>(lines.size()) > shared)
        lines_.insert(begin + shared, std::make_move_iterator(lines.begin() + shared),
                      std::make_move_iterator(lines.end()));
    else
        lines_.erase(begin + shared, begin + count);
    std::move(lines.begin(), lines.begin() + shared, lines_.begin() + first);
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
