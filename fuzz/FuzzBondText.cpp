// Fuzz target: the bond-text reader and StrToInt against plain reference
// readings kept here.
#include "molecule/BondText.h"
#include "platform/system/SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tokens split one character at a time; numbers read through a 64-bit
// value reduced to 32 bits after each digit.
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The reference reading: the complete pairs and the number of tokens.
struct ReferenceReading {
    Pairs pairs;
    std::size_t tokens = 0;
};

ReferenceReading ReferencePairs(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\n' || c == '\r') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);

    auto number = [](const std::string& t) {
        std::size_t i = 0;
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\v' || t[i] == '\f' || t[i] == '\r'))
            ++i;
        int sign = 1;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            sign = t[i++] == '-' ? -1 : 1;
        std::uint64_t value = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            value = (value * 10 + static_cast<std::uint64_t>(t[i++] - '0')) % 4294967296ULL;
        if (sign < 0)
            value = (4294967296ULL - value) % 4294967296ULL;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    };
    ReferenceReading reading;
    reading.tokens = tokens.size();
    for (std::size_t i = 0; i + 1 < tokens.size(); i += 2)
        reading.pairs.emplace_back(number(tokens[i]), number(tokens[i + 1]));
    return reading;
}

// Accepted: spaces, then a sign and decimal digits in range, or "$"/"0x"
// and at most 32 bits of hexadecimal digits.
bool ReferenceStrToInt(const std::string& text, std::int64_t& value)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return false;
    std::string rest = text.substr(i);
    const bool hex = rest.rfind("$", 0) == 0 || rest.rfind("0x", 0) == 0;
    if (hex) {
        rest.erase(0, rest[0] == '$' ? 1 : 2);
        if (rest.empty() || rest.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        const std::size_t significant = rest.find_first_not_of('0');
        if (significant != std::string::npos && rest.size() - significant > 8)
            return false;
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtoull(rest.c_str(), nullptr, 16)));
        return true;
    }
    const bool negative = rest[0] == '-';
    if (rest[0] == '-' || rest[0] == '+')
        rest.erase(0, 1);
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const std::size_t significant = rest.find_first_not_of('0');
    if (significant != std::string::npos && rest.size() - significant > 10)
        return false;
    value = std::strtoll(rest.c_str(), nullptr, 10) * (negative ? -1 : 1);
    return value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    Pairs pairs;
    const std::size_t tokens =
        ReadBondPairs(text, [&pairs](std::int32_t first, std::int32_t second) { pairs.emplace_back(first, second); });
    const ReferenceReading reference = ReferencePairs(text);
    if (pairs != reference.pairs || tokens != reference.tokens)
        std::abort();

    const std::string edit = text.substr(0, 40);
    std::int64_t expected = 0;
    const bool accepted = ReferenceStrToInt(edit, expected);
    try {
        const std::int32_t value = StrToInt(edit);
        if (!accepted || value != expected)
            std::abort();
    } catch (const EConvertError& e) {
        if (accepted || e.Message() != "'" + edit + "' n'est pas une valeur entière correcte")
            std::abort();
    }
    if (StrToInt(IntToStr(pairs.empty() ? 0 : pairs[0].first)) != (pairs.empty() ? 0 : pairs[0].first))
        std::abort();
    return 0;
}
