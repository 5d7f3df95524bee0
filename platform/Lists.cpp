// TStrings' text and update brackets, and the plain string list.
#include "platform/Lists.h"

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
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
