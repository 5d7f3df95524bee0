// TStrings' text and update brackets, and the plain string list.
#include "platform/storage/Lists.h"

#include <algorithm>

std::size_t CountLines(std::string_view text)
{
    std::size_t lines = 0;
    ForEachLine(text, [&](std::string_view) { ++lines; });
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
    ForEachLine(text, [this](std::string_view line) { Append(std::string(line)); });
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
