// TStrings' text and update brackets, and the plain string list.
#include "platform/Lists.h"

#include <algorithm>

LineArray SplitLines(const std::string& text)
{
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    const char* const end = text.data() + text.size();
    LineArray lines;
    std::size_t breaks = 0;  // CR LF counts once
    for (std::size_t i = 0; i < text.size(); ++i)
        breaks += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    lines.reserve(breaks + 1);
    for (const char* start = text.data(); start != end;) {
        const char* stop = std::find_if(start, end, isBreak);
        lines.emplace_back(start, stop);
        if (stop == end)
            break;
        start = stop + (*stop == '\r' && stop + 1 != end && stop[1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string TStrings::Text() const
{
    std::string text;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += "\r\n";
        text += Strings(i);
    }
    return text;
}

void TStrings::SetText(const std::string& text)
{
    BeginUpdate();
    Clear();
    for (const std::string& line : SplitLines(text))
        Append(line);
    EndUpdate();
}

void TStrings::BeginUpdate()
{
    if (updateCount_++ == 0)
        SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}

std::string TStringList::Strings(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return lines_[static_cast<std::size_t>(index)];
}
