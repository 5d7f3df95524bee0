#include "chem/Text.h"

#include <algorithm>

namespace chem::text {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool Lines::Next()
{
    if (rest.empty())
        return false;
    const std::size_t feed = std::min(rest.find('\n'), rest.size());
    line = rest.substr(0, feed);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    begin = at;
    const std::size_t taken = std::min(feed + 1, rest.size());
    rest.remove_prefix(taken);
    at += taken;
    end = at;
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool HasLineStarting(std::string_view text, std::string_view prefix)
{
    for (Lines lines(text); lines.Next();)
        if (StartsWith(lines.line, prefix))
            return true;
    return false;
}

namespace {
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
}  // namespace

bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), IsSpace);
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsTag(std::string_view text, std::size_t at, std::string_view opening)
{
    if (text.substr(at, opening.size()) != opening)
        return false;
    const std::size_t end = at + opening.size();
    return end < text.size() && (text[end] == '>' || text[end] == '/' || text[end] == ' ' || text[end] == '\t' ||
                                 text[end] == '\r' || text[end] == '\n');
}

std::int64_t CountTags(std::string_view text, std::string_view opening)
{
    std::int64_t count = 0;
    for (std::size_t at = text.find(opening); at != std::string_view::npos; at = text.find(opening, at + 1))
        count += IsTag(text, at, opening);
    return count;
}

std::string Number(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string out = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        if (i > sign && (digits.size() - i) % 3 == 0 && digits.size() - sign > 3)
            out.push_back(' ');
        out.push_back(digits[i]);
    }
    return out;
}

std::string Printable(std::string_view message, std::size_t most)
{
    std::string out;
    std::size_t i = 0;
    while (i < message.size()) {
        if (out.size() >= most) {
            out += "…";
            break;
        }
        const auto lead = static_cast<unsigned char>(message[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xc2 && lead < 0xe0 ? 2 : lead >= 0xe0 && lead < 0xf0 ? 3
                                             : lead >= 0xf0 && lead < 0xf5 ? 4 : 0;
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= message.size() || (static_cast<unsigned char>(message[i + k]) & 0xc0) != 0x80)
                length = 0;
        if (length == 0 || (length == 1 && (lead < 0x20 || lead == 0x7f))) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.append(message.substr(i, length));
        i += length;
    }
    return out;
}

std::string Quoted(std::string_view word)
{
    return "« " + std::string(word) + " »";
}

}  // namespace chem::text
