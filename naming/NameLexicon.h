// What the name reader sees of a typed name: its characters folded to the
// few a name is made of, each with its place in the text as typed, and the
// words of the numerical terms looked up by walking a trie built from the
// same terms the namer writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace naming {

// A name folded for reading: lower-case ASCII letters without accents,
// digits, "," "(" ")" "[" "]" "{" "}", every dash as '-' and every space as
// ' '; '?' stands for any other character (or a byte that is not UTF-8).
// Combining accents are dropped. at[i] is the position of text[i] in the
// name as typed, in characters from 1; byte[i] its byte offset, and
// byte[text.size()] the length of the name in bytes.
struct FoldedName {
    std::string text;
    std::vector<std::uint32_t> at;
    std::vector<std::uint32_t> byte;
    std::vector<std::uint32_t> notUtf8;  // the '?' that stand for bytes that are not UTF-8
};
FoldedName Fold(std::string_view utf8);

// The name with case, accents, spaces and hyphens left out: two names with
// the same key differ in nothing else.
std::string ComparisonKey(std::string_view utf8);

// One word of the trie that starts at a place in the folded text.
struct TermMatch {
    std::uint32_t length = 0;  // letters matched
    std::uint16_t stem = 0;    // an alkane stem of that many carbons: "hex", "undec", "henicos"
    std::uint16_t simple = 0;  // a multiplying prefix: "di", "tri", "undeca"
    std::uint16_t compound = 0;  // a multiplying prefix of compound prefixes: "bis", "tetrakis"
    bool older = false;        // the stem is an older spelling: "eicos", "heneicos", "hendec"
};

// Every word of the trie that starts at text[from], shortest first. A word
// is at most some forty letters long, so a call reads no further.
void MatchTerms(const std::string& text, std::size_t from, std::vector<TermMatch>& matches);

}  // namespace naming
