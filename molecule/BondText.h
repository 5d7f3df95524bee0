// The bond-text reader: tokens, the number rule and the pairs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// What the reader asks of a byte, one table a question. A look-up is a load
// and a branch, where the tests it replaces took up to four comparisons a
// byte: a million-bond text is some ten million bytes.
struct BondTextBytes {
    std::array<bool, 256> separator{};  // space, comma, line feed, carriage return
    std::array<bool, 256> space{};      // whitespace as the C library knows it
    std::array<bool, 256> digit{};

    constexpr BondTextBytes()
    {
        for (const char c : {' ', ',', '\n', '\r'})
            separator[static_cast<unsigned char>(c)] = true;
        for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'})
            space[static_cast<unsigned char>(c)] = true;
        for (unsigned char c = '0'; c <= '9'; ++c)
            digit[c] = true;
    }
};
inline constexpr BondTextBytes kBondTextBytes;

// Splits a bond text into tokens: the longest runs of characters that are
// not one of the four separators (space, comma, line feed, carriage return).
inline bool IsBondSeparator(char c)
{
    return kBondTextBytes.separator[static_cast<unsigned char>(c)];
}

class BondTokenizer {
public:
    explicit BondTokenizer(std::string_view text) : text_(text) {}
    // The next token, or false when the text holds no more. Inline: a text
    // of a million bonds is read token by token.
    bool Next(std::string_view& token)
    {
        const char* const end = text_.data() + text_.size();
        const char* p = text_.data() + position_;
        while (p != end && IsBondSeparator(*p))
            ++p;
        if (p == end) {
            position_ = text_.size();
            return false;
        }
        const char* start = p;
        while (p != end && !IsBondSeparator(*p))
            ++p;
        token = std::string_view(start, static_cast<std::size_t>(p - start));
        position_ = static_cast<std::size_t>(p - text_.data());
        return true;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// The number rule: leading whitespace skipped, one optional sign, then the
// decimal digits up to the first other character, accumulated modulo 2^32
// and read as a signed 32-bit number. No digits there gives 0.
std::int32_t ReadCarbonNumber(std::string_view token);

// The one reading of a bond text into bonds: the load, verzaneur-cli's
// default counts and the fuzzer all go through it. Each complete pair of
// consecutive tokens, in order, is handed to pair(first, second); a last
// token without a partner is counted but makes no pair. Returns the number
// of tokens. A template, so that a million pairs cost no call through a
// pointer and no list in between.
template <class PairFunction>
std::size_t ReadBondPairs(std::string_view text, PairFunction&& pair)
{
    BondTokenizer tokens(text);
    std::string_view first;
    std::string_view second;
    // One count a pair, not one a token: the loop runs a million times.
    std::size_t pairs = 0;
    while (tokens.Next(first)) {
        if (!tokens.Next(second))
            return 2 * pairs + 1;
        ++pairs;
        pair(ReadCarbonNumber(first), ReadCarbonNumber(second));
    }
    return 2 * pairs;
}
