// The bond-text reader: tokens, the number rule and the pairs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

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
// token without a partner is counted but makes no pair. A template, so that
// a million pairs cost no call through a pointer and no list in between.
//
// The text may come in pieces, each read where it lies, with a separator
// between two pieces: a memo's lines, which its text joins with line breaks,
// are read without first being copied into that text.
template <class PairFunction>
class BondPairReader {
public:
    explicit BondPairReader(PairFunction& pair) : pair_(pair) {}

    void Read(std::string_view piece)
    {
        BondTokenizer tokens(piece);
        std::string_view first;
        std::string_view second;
        if (waiting_) {
            if (!tokens.Next(second))
                return;
            waiting_ = false;
            ++pairs_;
            pair_(waitingFirst_, ReadCarbonNumber(second));
        }
        // One count a pair, not one a token: the loop runs a million times.
        while (tokens.Next(first)) {
            if (!tokens.Next(second)) {
                waiting_ = true;
                waitingFirst_ = ReadCarbonNumber(first);
                return;
            }
            ++pairs_;
            pair_(ReadCarbonNumber(first), ReadCarbonNumber(second));
        }
    }
    // The number of tokens read so far.
    std::size_t Tokens() const { return 2 * pairs_ + (waiting_ ? 1 : 0); }

private:
    PairFunction& pair_;
    std::size_t pairs_ = 0;
    bool waiting_ = false;  // a first token read, its partner not yet
    std::int32_t waitingFirst_ = 0;
};

// Reads a whole text; returns the number of tokens.
template <class PairFunction>
std::size_t ReadBondPairs(std::string_view text, PairFunction&& pair)
{
    BondPairReader<std::remove_reference_t<PairFunction>> reader(pair);
    reader.Read(text);
    return reader.Tokens();
}
