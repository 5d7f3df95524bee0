// Tokens and numbers of the bond text.
#include "molecule/BondText.h"

std::int32_t ReadCarbonNumber(std::string_view token)
{
    std::size_t i = 0;
    // Whitespace as the C library knows it; bytes of 128 and above are not.
    auto isSpace = [](char c) { return kBondTextBytes.space[static_cast<unsigned char>(c)]; };
    auto isDigit = [](char c) { return kBondTextBytes.digit[static_cast<unsigned char>(c)]; };
    while (i < token.size() && isSpace(token[i]))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < token.size() && isDigit(token[i]); ++i)
        value = value * 10u + static_cast<std::uint32_t>(token[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}
