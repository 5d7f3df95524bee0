// StrToInt, IntToStr and the list index error.
#include "platform/system/SysUtils.h"
#include "platform/storage/Lists.h"

#include <cstdint>

namespace {

[[noreturn]] void RaiseConvertError(const std::string& text)
{
    throw EConvertError("'" + text + "' n'est pas une valeur entière correcte");
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int32_t StrToInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    const bool dollar = i < text.size() && text[i] == '$';
    const bool zeroX = i + 1 < text.size() && text[i] == '0' && text[i + 1] == 'x';
    if (dollar || zeroX) {
        i += dollar ? 1 : 2;
        if (i == text.size())
            RaiseConvertError(text);
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                RaiseConvertError(text);
            value = value * 16 + static_cast<unsigned>(digit);
            if (value > 0xFFFFFFFFu)
                RaiseConvertError(text);
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        RaiseConvertError(text);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            RaiseConvertError(text);
        value = value * 10 + (c - '0');
        if (value > 2147483648LL)
            RaiseConvertError(text);
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        RaiseConvertError(text);
    return static_cast<std::int32_t>(value);
}

std::string IntToStr(long long value)
{
    return std::to_string(value);
}

std::string ExtractFileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RaiseListIndexError(long long index)
{
    throw EListError("Indice de liste hors limites (" + IntToStr(index) + ")");
}
