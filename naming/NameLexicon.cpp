#include "naming/NameLexicon.h"

#include "naming/Terms.h"

#include <array>

namespace naming {
namespace {

// Latin-1 letters U+00C0 to U+00FF without their accents; '?' for the
// signs that are no letter of a name (Æ, ×, ß, ÷ …).
constexpr std::string_view kLatin1 = "aaaaaa?ceeeeiiii?nooooo?ouuuuy??aaaaaa?ceeeeiiii?nooooo?ouuuuy?y";
static_assert(kLatin1.size() == 0x100 - 0xC0);

// Decodes one UTF-8 character at text[i]; its length in bytes, 0 when the
// bytes there are not UTF-8.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& code)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(i + k) & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// How a character reads in a name: a folded character, or 0 to drop it.
char FoldOne(char32_t c)
{
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z')
            return static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            return static_cast<char>(c);
        switch (c) {
        case ',': case '(': case ')': case '[': case ']': case '{': case '}': case '-': case ' ':
            return static_cast<char>(c);
        case '\t': case '\n': case '\r': case '\v': case '\f':
            return ' ';
        default:
            return '?';
        }
    }
    if (c >= 0xC0 && c <= 0xFF)
        return kLatin1[c - 0xC0];
    if ((c >= 0x300 && c <= 0x36F) || c == 0xAD || c == 0x200B || c == 0xFEFF)
        return 0;  // combining accents, soft hyphen, zero-width space, byte order mark
    if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xFE63 || c == 0xFF0D)
        return '-';
    if (c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000)
        return ' ';
    return '?';
}

class Trie {
public:
    // Every numerical term is composed as Terms composes it: the term of its
    // units and tens, then its hundreds word, then its thousands word. So the
    // words are concatenated from those, not built one by one (which took most
    // of the first name's time); the tests check them against Terms.
    Trie()
    {
        nodes_.reserve(1 << 17);
        nodes_.push_back({});
        path_.push_back(0);
        std::array<std::string, 100> low;
        std::array<std::string, 10> hundreds, thousands;
        for (std::uint32_t n = 0; n < 100; ++n)
            low[n] = NumericalTerm(n).en;
        for (std::uint32_t k = 0; k < 10; ++k) {
            hundreds[k] = NumericalTerm(100 * k).en;
            thousands[k] = NumericalTerm(1000 * k).en;
        }
        const std::string kis = CompoundMultiplier(4).en.substr(NumericalTerm(4).en.size());
        std::string term;
        for (std::uint32_t units = 0; units < 100; ++units) {
            for (std::uint32_t h = 0; h < 10; ++h) {
                for (std::uint32_t t = 0; t < 10; ++t) {
                    const std::uint32_t n = units + 100 * h + 1000 * t;
                    if (n == 0)
                        continue;
                    const auto value = static_cast<std::uint16_t>(n);
                    term = low[units];
                    term += hundreds[h];
                    term += thousands[t];
                    if (n <= 4)
                        Insert(AlkaneStem(n).en).stem = value;
                    else
                        Insert(std::string_view(term).substr(0, term.size() - 1)).stem = value;
                    if (n >= 2) {
                        Insert(n == 2 ? SimpleMultiplier(2).en : term).simple = value;
                        Insert(n <= 3 ? CompoundMultiplier(n).en : term + kis).compound = value;
                    }
                }
            }
        }
        // Older spellings still met: eicosane (CAS, Beilstein), heneicosane,
        // hendecane.
        for (const auto& [word, n] : {std::pair<const char*, std::uint16_t>{"eicos", 20}, {"heneicos", 21}, {"hendec", 11}}) {
            Node& node = Insert(word);
            node.stem = n;
            node.older = true;
        }
    }

    void Match(const std::string& text, std::size_t from, std::vector<TermMatch>& matches) const
    {
        matches.clear();
        std::uint32_t at = 0;
        for (std::size_t i = from; i < text.size(); ++i) {
            at = Child(at, text[i]);
            if (at == kAbsent)
                return;
            const Node& node = nodes_[at];
            if (node.stem || node.simple || node.compound)
                matches.push_back({static_cast<std::uint32_t>(i + 1 - from), node.stem, node.simple, node.compound, node.older});
        }
    }

private:
    static constexpr std::uint32_t kAbsent = 0;  // the root is no one's child
    struct Node {
        char letter = 0;
        std::uint32_t child = kAbsent;
        std::uint32_t next = kAbsent;
        std::uint16_t stem = 0, simple = 0, compound = 0;
        bool older = false;
    };

    std::uint32_t Child(std::uint32_t at, char letter) const
    {
        for (std::uint32_t c = nodes_[at].child; c != kAbsent; c = nodes_[c].next)
            if (nodes_[c].letter == letter)
                return c;
        return kAbsent;
    }

    // From where the word leaves the one inserted before it: consecutive
    // words share most of their letters.
    Node& Insert(std::string_view word)
    {
        std::size_t shared = 0;
        while (shared < word.size() && shared < previous_.size() && word[shared] == previous_[shared])
            ++shared;
        path_.resize(shared + 1);
        std::uint32_t at = path_.back();
        for (std::size_t i = shared; i < word.size(); ++i) {
            std::uint32_t c = Child(at, word[i]);
            if (c == kAbsent) {
                c = static_cast<std::uint32_t>(nodes_.size());
                Node node;
                node.letter = word[i];
                node.next = nodes_[at].child;
                nodes_.push_back(node);
                nodes_[at].child = c;
            }
            at = c;
            path_.push_back(at);
        }
        previous_.assign(word);
        return nodes_[at];
    }

    std::vector<Node> nodes_;
    std::string previous_;
    std::vector<std::uint32_t> path_;  // the nodes of previous_, the root first
};

}  // namespace

FoldedName Fold(std::string_view utf8)
{
    FoldedName folded;
    folded.text.reserve(utf8.size());
    folded.at.reserve(utf8.size());
    folded.byte.reserve(utf8.size() + 1);
    std::uint32_t position = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = 0;
        std::size_t length = Decode(utf8, i, code);
        ++position;
        const char c = length ? FoldOne(code) : '?';
        if (c) {
            if (!length)
                folded.notUtf8.push_back(static_cast<std::uint32_t>(folded.text.size()));
            folded.text.push_back(c);
            folded.at.push_back(position);
            folded.byte.push_back(static_cast<std::uint32_t>(i));
        }
        i += length ? length : 1;
    }
    folded.byte.push_back(static_cast<std::uint32_t>(utf8.size()));
    return folded;
}

std::string ComparisonKey(std::string_view utf8)
{
    std::string key;
    for (char c : Fold(utf8).text)
        if (c != ' ' && c != '-')
            key.push_back(c);
    return key;
}

void MatchTerms(const std::string& text, std::size_t from, std::vector<TermMatch>& matches)
{
    static const Trie trie;
    trie.Match(text, from, matches);
}

}  // namespace naming
