// Lines and words of chemistry files, read without copying them, and the
// numbers of the French messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chem::text {

std::string Lower(std::string_view text);

// The lines of a text, with or without a carriage return before each line
// feed: `for (Lines lines(text); lines.Next();) lines.line...`.
struct Lines {
    explicit Lines(std::string_view text) : rest(text) {}
    bool Next();
    std::string_view line;   // without its end of line
    std::size_t begin = 0;   // where it starts in the text
    std::size_t end = 0;     // where the next line starts
private:
    std::string_view rest;
    std::size_t at = 0;
};

bool StartsWith(std::string_view text, std::string_view prefix);
bool HasLineStarting(std::string_view text, std::string_view prefix);
bool IsBlank(std::string_view text);
std::string_view Trimmed(std::string_view text);

// Whether the text at `at` opens a tag "<name" (or closes one, "</name"),
// the name ending there; and how many tags open so in the text.
bool IsTag(std::string_view text, std::size_t at, std::string_view opening);
std::int64_t CountTags(std::string_view text, std::string_view opening);

// A number as the messages write it: 1 000 000.
std::string Number(std::int64_t value);
// A message of RDKit fit for a message box: control characters and bytes
// that are not UTF-8 as '?', and cut after about `most` bytes with "…" (a
// syntax error quotes the whole SMILES).
std::string Printable(std::string_view message, std::size_t most = 300);
// « word », quoted as French quotes.
std::string Quoted(std::string_view word);

}  // namespace chem::text
