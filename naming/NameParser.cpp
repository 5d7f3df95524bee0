// Reading a name: one pass over the folded text, words matched where they
// stand (each at most some forty letters, each looked at a bounded number of
// times), enclosing marks on an explicit stack of frames. A frame holds the
// prefixes cited in it; the last one of a bracketed frame is the chain the
// others are on. Every chain is checked once its prefixes are known.
#include "naming/NameParser.h"

#include "naming/NameTree.h"

#include <algorithm>
#include <array>
#include <optional>

namespace naming {

std::string NameTree::Typed(std::uint32_t begin, std::uint32_t end) const
{
    std::uint32_t from = folded.byte[begin], to = folded.byte[end];
    while (from < to && typed[from] == ' ')
        ++from;
    while (to > from && typed[to - 1] == ' ')
        --to;
    return typed.substr(from, to - from);
}

std::uint32_t NameTree::Position(std::uint32_t at) const
{
    if (at < folded.at.size())
        return folded.at[at];
    return folded.at.empty() ? 1 : folded.at.back() + 1;
}

namespace {

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOpen(char c) { return c == '(' || c == '[' || c == '{'; }
bool IsClose(char c) { return c == ')' || c == ']' || c == '}'; }
char Closing(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }

std::string Num(std::uint64_t n) { return std::to_string(n); }

// What a message quotes of a long name: its first sixty characters.
std::string Shown(const std::string& text)
{
    std::size_t characters = 0, i = 0;
    for (; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > 60)
            return text.substr(0, i) + "…";
    return text;
}
// (Appended, not summed: GCC 12 warns falsely of overlapping copies in "\"" + word.)
std::string Enclosed(const char* open, const std::string& word, const char* close)
{
    std::string text = open;
    text += Shown(word);
    text += close;
    return text;
}
std::string Quoted(const std::string& word) { return Enclosed("\"", word, "\""); }
std::string Guillemets(const std::string& word) { return Enclosed("« ", word, " »"); }

// A list of locants in a message: the first ten.
std::string Joined(const std::vector<std::uint32_t>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size() && i < 10; ++i)
        text += (i ? "," : "") + Num(numbers[i]);
    return numbers.size() > 10 ? text + ",…" : text;
}

// The names IUPAC kept for unsubstituted groups and alkanes until 2013
// (1979 rules ), and tert-butyl, kept since: each is a chain
// with its free valence and its methyls.
struct RetainedWord {
    const char* word;
    std::uint32_t length;
    std::uint32_t attach;  // 0 for an alkane
    std::array<std::uint32_t, 2> methyls;
    std::uint32_t methylCount;
};
constexpr std::array<RetainedWord, 12> kRetained = {{
    {"isopropyl", 3, 2, {}, 0}, {"isobutyl", 3, 1, {2, 0}, 1}, {"sec-butyl", 4, 2, {}, 0},
    {"tert-butyl", 3, 2, {2, 0}, 1}, {"isopentyl", 4, 1, {3, 0}, 1}, {"neopentyl", 3, 1, {2, 2}, 2},
    {"tert-pentyl", 4, 2, {2, 0}, 1}, {"isohexyl", 5, 1, {4, 0}, 1}, {"isobutane", 3, 0, {2, 0}, 1},
    {"isopentane", 4, 0, {2, 0}, 1}, {"neopentane", 3, 0, {2, 2}, 2}, {"isohexane", 5, 0, {2, 0}, 1},
}};
constexpr std::size_t kIsoPropyl = 0, kIsoButyl = 1, kSecButyl = 2, kTertButyl = 3, kIsoPentyl = 4,
                      kNeoPentyl = 5, kTertPentyl = 6, kIsoHexyl = 7, kIsoButane = 8, kIsoPentane = 9,
                      kNeoPentane = 10, kIsoHexane = 11;
constexpr std::size_t kNotRetained = kRetained.size();

// What a word in front of a name says about the molecule when it is not
// an alkane's: the reader stops there and says so.
enum class Scope { Bond, Aromatic, Hetero, Rings, Stereo, Valences };

struct ScopeWord {
    const char* word;
    Scope scope;
    bool whole;  // must not run on into more letters
};

// After a stem (and its "a" or "an"): hex-2-ene, ethanol, propane-1,3-diyl.
constexpr ScopeWord kScopeSuffixes[] = {
    {"ene", Scope::Bond, false}, {"en", Scope::Bond, true}, {"yne", Scope::Bond, false}, {"yn", Scope::Bond, true},
    {"dien", Scope::Bond, false}, {"trien", Scope::Bond, false}, {"tetraen", Scope::Bond, false},
    {"diyn", Scope::Bond, false}, {"triyn", Scope::Bond, false}, {"enyl", Scope::Bond, false},
    {"ynyl", Scope::Bond, false}, {"ylidene", Scope::Bond, false}, {"ylidyne", Scope::Bond, false},
    {"ylene", Scope::Bond, false}, {"idene", Scope::Bond, false}, {"idyne", Scope::Bond, false},
    {"diyl", Scope::Valences, false}, {"triyl", Scope::Valences, false}, {"tetrayl", Scope::Valences, false},
    {"ol", Scope::Hetero, false}, {"one", Scope::Hetero, false}, {"al", Scope::Hetero, true},
    {"oic", Scope::Hetero, false}, {"oique", Scope::Hetero, false}, {"oate", Scope::Hetero, false},
    {"amine", Scope::Hetero, false}, {"amide", Scope::Hetero, false}, {"nitrile", Scope::Hetero, false},
    {"thiol", Scope::Hetero, false}, {"oxy", Scope::Hetero, false},
};
// Where a word should start: chloro, benzene, bicyclo, cis.
constexpr ScopeWord kScopeWords[] = {
    {"benz", Scope::Aromatic, false}, {"phen", Scope::Aromatic, false}, {"naphth", Scope::Aromatic, false},
    {"anthr", Scope::Aromatic, false}, {"tolu", Scope::Aromatic, false}, {"xylen", Scope::Aromatic, false},
    {"styr", Scope::Aromatic, false}, {"aryl", Scope::Aromatic, false},
    {"vinyl", Scope::Bond, false}, {"allyl", Scope::Bond, false}, {"acetylen", Scope::Bond, false},
    {"ethylen", Scope::Bond, false}, {"propylen", Scope::Bond, false}, {"ethenyl", Scope::Bond, false},
    {"ethynyl", Scope::Bond, false}, {"alken", Scope::Bond, false}, {"alkyn", Scope::Bond, false},
    {"olefin", Scope::Bond, false},
    {"chlor", Scope::Hetero, false}, {"brom", Scope::Hetero, false}, {"fluor", Scope::Hetero, false},
    {"iod", Scope::Hetero, false}, {"nitr", Scope::Hetero, false}, {"amin", Scope::Hetero, false},
    {"amid", Scope::Hetero, false}, {"hydrox", Scope::Hetero, false}, {"oxo", Scope::Hetero, false},
    {"oxa", Scope::Hetero, false}, {"aza", Scope::Hetero, false}, {"thia", Scope::Hetero, false},
    {"sila", Scope::Hetero, false}, {"silyl", Scope::Hetero, false}, {"silan", Scope::Hetero, false},
    {"bor", Scope::Hetero, false}, {"phosph", Scope::Hetero, false}, {"sulf", Scope::Hetero, false},
    {"thio", Scope::Hetero, false}, {"cyan", Scope::Hetero, false}, {"carbox", Scope::Hetero, false},
    {"carbonyl", Scope::Hetero, false}, {"formyl", Scope::Hetero, false}, {"acet", Scope::Hetero, false},
    {"acid", Scope::Hetero, false}, {"alcool", Scope::Hetero, false}, {"alcohol", Scope::Hetero, false},
    {"ether", Scope::Hetero, false}, {"ester", Scope::Hetero, false}, {"aldehyd", Scope::Hetero, false},
    {"keton", Scope::Hetero, false}, {"ceton", Scope::Hetero, false}, {"deuter", Scope::Hetero, false},
    {"germ", Scope::Hetero, false}, {"stann", Scope::Hetero, false}, {"selen", Scope::Hetero, false},
    {"tellur", Scope::Hetero, false}, {"pyr", Scope::Hetero, false}, {"furan", Scope::Hetero, false},
    {"bicyclo", Scope::Rings, false}, {"tricyclo", Scope::Rings, false}, {"tetracyclo", Scope::Rings, false},
    {"spiro", Scope::Rings, false}, {"dispiro", Scope::Rings, false}, {"adamant", Scope::Rings, false},
    {"cuban", Scope::Rings, false}, {"norborn", Scope::Rings, false}, {"decalin", Scope::Rings, false},
    {"cis", Scope::Stereo, true}, {"trans", Scope::Stereo, true}, {"rac", Scope::Stereo, true},
    {"meso", Scope::Stereo, true}, {"endo", Scope::Stereo, true}, {"exo", Scope::Stereo, true},
    {"r", Scope::Stereo, true}, {"s", Scope::Stereo, true}, {"e", Scope::Stereo, true}, {"z", Scope::Stereo, true},
};

Text ScopeText(Scope scope, const std::string& word, std::uint32_t position)
{
    static const char* const what[][2] = {
        {"is a double or triple bond; only alkanes and cycloalkanes, with single bonds only, are read",
         "indique une liaison double ou triple ; seuls les alcanes et les cycloalcanes, aux liaisons toutes simples, sont lus"},
        {"is an aromatic ring; only alkanes and cycloalkanes, with single bonds only, are read",
         "indique un cycle aromatique ; seuls les alcanes et les cycloalcanes, aux liaisons toutes simples, sont lus"},
        {"names an atom other than carbon, or a function; only hydrocarbons of carbon and hydrogen are read",
         "nomme un atome autre que le carbone, ou une fonction ; seuls les hydrocarbures, de carbone et d'hydrogène, sont lus"},
        {"names several rings; a skeleton with one ring at most is read",
         "indique plusieurs cycles ; seul un squelette d'un cycle au plus est lu"},
        {"is a stereodescriptor; a skeleton has no geometry to describe",
         "est un stéréodescripteur ; un squelette n'a pas de géométrie à décrire"},
        {"is a substituent with several free valences; only substituents bonded once are read",
         "est un substituant à plusieurs valences libres ; seuls les substituants liés une fois sont lus"},
    };
    const auto k = static_cast<std::size_t>(scope);
    const std::string at = Num(position);
    return {"Out of scope: " + Quoted(word) + " at character " + at + " " + what[k][0] + ".",
            "Hors du champ : " + Guillemets(word) + " au caractère " + at + " " + what[k][1] + "."};
}

constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

enum class UnitKind { None, Multiplier, Prefix, Parent };

// A word read where a prefix, its multiplying prefix or the parent stands.
struct Unit {
    UnitKind kind = UnitKind::None;
    std::size_t end = 0;
    std::uint32_t count = 0;  // a multiplying prefix's number
    bool compound = false;    // bis, tris, tetrakis
    bool ring = false;
    std::uint32_t length = 0;
    std::uint32_t attach = 0;  // the free valence of a prefix
    std::size_t attachAt = 0;
    Spelling spelling = Spelling::Systematic;
    std::size_t retained = kNotRetained;
    std::size_t frenchEnding = std::string::npos;  // the "e" of "méthyle"
    std::uint32_t splitCount = 0, splitLength = 0, splitLetters = 0;  // tri + decyl for tridecyl
};

// How far a word is read ahead. Full reads the word to use it; Probe only
// says whether one starts here; Body is a probe that takes no multiplying
// prefix. Each calls the next at most, so lookahead stays bounded.
enum class Look { Full, Probe, Body };

class Parser {
public:
    Parser(NameTree& tree, Text& failure) : tree_(tree), s_(tree.folded.text), failure_(failure) {}

    bool Run();

private:
    struct Frame {
        char open = 0;  // 0 for the name itself
        std::size_t openAt = 0;
        std::vector<ParsedGroup> groups;
        ParsedGroup outer;  // the group the bracketed prefix belongs to
    };
    struct Pending {
        ParsedGroup group;
        bool locants = false;
        bool multiplier = false;
        bool Started() const { return locants || multiplier; }
    };

    // Words.
    bool StartsWith(std::size_t at, std::string_view word) const
    {
        return s_.compare(at, word.size(), word) == 0;
    }
    bool LetterAt(std::size_t at) const { return at < s_.size() && IsLetter(s_[at]); }
    bool AtEnd(std::size_t at) const
    {
        while (at < s_.size() && (s_[at] == ' ' || s_[at] == '-'))
            ++at;
        return at >= s_.size();
    }
    std::size_t SkipOneSeparator(std::size_t at) const
    {
        return at < s_.size() && (s_[at] == '-' || s_[at] == ' ') ? at + 1 : at;
    }
    bool BondSuffixAt(std::size_t at) const;
    bool ChainSuffix(std::size_t at, Unit& unit, Look look) const;
    bool Stem(std::size_t at, Unit& unit, Look look) const;
    bool Retained(std::size_t at, Unit& unit, Look look) const;
    bool FollowsMultiplier(std::size_t at, Look look) const;
    std::size_t WordEnd(std::size_t at) const;
    Unit Lex(std::size_t at, Look look) const;
    std::optional<Text> OutOfScope(std::size_t at) const;
    bool WordFails(std::size_t at);

    // Structure.
    bool Fail(std::string en, std::string fr)
    {
        failure_ = {std::move(en), std::move(fr)};
        return false;
    }
    std::string At(std::size_t at) const { return Num(tree_.Position(static_cast<std::uint32_t>(at))); }
    std::string Word(const ParsedNode& node) const { return tree_.Typed(node.wordBegin, node.wordEnd); }
    std::string PrefixWord(const ParsedGroup& group) const { return tree_.Typed(group.innerBegin, group.innerEnd); }
    bool ReadLocants();
    bool Unexpected();
    bool NeverClosed(const Frame& frame)
    {
        const std::string open(1, frame.open);
        return Fail("\"" + open + "\" at character " + At(frame.openAt) + " is never closed.",
                    "La marque « " + open + " » ouverte au caractère " + At(frame.openAt) + " n'est jamais refermée.");
    }
    std::uint32_t MakeNode(const Unit& unit, std::size_t begin);
    std::uint32_t Methyl();
    bool Finish(std::uint32_t x);
    bool Place(std::uint32_t x, std::vector<std::uint32_t>& at);
    std::uint32_t Capacity(const ParsedNode& node, std::uint32_t locant) const;
    bool IsEnd(const ParsedNode& node, std::uint32_t locant) const
    {
        return !node.ring && (locant == 1 || locant == node.length) && locant != node.attach;
    }
    bool CloseFrame(std::vector<Frame>& frames);
    bool TextAfterParent(std::size_t at, const ParsedNode& parent);
    bool TooManyCarbons();
    bool TakesNoSubstituent(const ParsedNode& node)
    {
        return Fail(Quoted(Word(node)) + " at character " + At(node.wordBegin) +
                        " takes no substituent: the name is kept for the unsubstituted compound only.",
                    Guillemets(Word(node)) + " au caractère " + At(node.wordBegin) +
                        " ne prend pas de substituant : ce nom n'est gardé que pour le composé non substitué.");
    }

    NameTree& tree_;
    const std::string& s_;
    Text& failure_;
    std::size_t i_ = 0;
    Pending pending_;
    std::uint32_t methyl_ = kNoNode;
    std::uint64_t chainCarbons_ = 0;  // every chain once, however multiplied
    std::vector<std::uint32_t> bucket_;
};

bool Parser::BondSuffixAt(std::size_t at) const
{
    for (const char* word : {"ene", "yne", "idene", "idyne"})
        if (StartsWith(at, word))
            return true;
    return false;
}

// After a stem: "yl" (and French "yle"), "an-2-yl", or "ane".
bool Parser::ChainSuffix(std::size_t at, Unit& unit, Look look) const
{
    std::size_t q = at;
    if (StartsWith(q, "an")) {
        q += 2;
        if (q < s_.size() && s_[q] == 'e') {
            unit.kind = UnitKind::Parent;
            unit.end = q + 1;
            return true;
        }
        q = SkipOneSeparator(q);
        if (q >= s_.size() || !IsDigit(s_[q]))
            return false;
        unit.attachAt = q;
        std::uint64_t value = 0;
        while (q < s_.size() && IsDigit(s_[q]))
            value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(s_[q++] - '0'), 1u << 30);
        unit.attach = static_cast<std::uint32_t>(value);
        q = SkipOneSeparator(q);
        if (!StartsWith(q, "yl"))
            return false;
    } else if (StartsWith(q, "yl")) {
        unit.attach = 1;
    } else {
        return false;
    }
    q += 2;
    if (BondSuffixAt(q))
        return false;
    // "méthyle" alone or before another word; not the "e" of "méthyléthyl".
    if (look == Look::Full && q < s_.size() && s_[q] == 'e' &&
        !(LetterAt(q + 1) && (Lex(q, Look::Probe).kind != UnitKind::None || BondSuffixAt(q)))) {
        unit.frenchEnding = q;
        ++q;
    }
    unit.kind = UnitKind::Prefix;
    unit.end = q;
    return true;
}

// An alkane stem and its suffix, the longest stem that has one.
bool Parser::Stem(std::size_t at, Unit& unit, Look look) const
{
    std::vector<TermMatch> matches;
    MatchTerms(s_, at, matches);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        if (!it->stem)
            continue;
        Unit candidate = unit;
        candidate.length = it->stem;
        if (it->older)
            candidate.spelling = Spelling::OlderTerm;
        if (ChainSuffix(at + it->length, candidate, look)) {
            unit = candidate;
            return true;
        }
    }
    return false;
}

// isopropyl, sec-butyl, tert-butyl, t-butyl, tertiobutyl, neopentane, n-hexane …
bool Parser::Retained(std::size_t at, Unit& unit, Look look) const
{
    const auto separated = [&](std::size_t q) { return q < s_.size() && (s_[q] == '-' || s_[q] == ' '); };
    enum { Tert, Sec, Iso, Neo, Normal } kind;
    std::size_t q = 0;
    Spelling spelling = Spelling::Retained;
    if (StartsWith(at, "tertio")) {
        kind = Tert, q = at + 6, spelling = Spelling::Tert;
    } else if (StartsWith(at, "tert")) {
        kind = Tert, q = at + 4;
        spelling = separated(q) ? Spelling::Systematic : Spelling::Tert;
    } else if (StartsWith(at, "t") && separated(at + 1)) {
        kind = Tert, q = at + 1, spelling = Spelling::Tert;
    } else if (StartsWith(at, "sec")) {
        kind = Sec, q = at + 3;
    } else if (StartsWith(at, "s") && separated(at + 1)) {
        kind = Sec, q = at + 1;
    } else if (StartsWith(at, "iso")) {
        kind = Iso, q = at + 3;
    } else if (StartsWith(at, "neo")) {
        kind = Neo, q = at + 3;
    } else if (StartsWith(at, "n") && separated(at + 1)) {
        kind = Normal, q = at + 1, spelling = Spelling::Normal;
    } else {
        return false;
    }
    q = SkipOneSeparator(q);
    Unit word;
    if (!Stem(q, word, look) || word.spelling != Spelling::Systematic)
        return false;
    const bool parent = word.kind == UnitKind::Parent;
    if (!parent && word.attach != 1)
        return false;
    const std::uint32_t n = word.length;
    std::size_t which = kNotRetained;
    switch (kind) {
    case Tert: which = parent ? kNotRetained : n == 4 ? kTertButyl : n == 5 ? kTertPentyl : kNotRetained; break;
    case Sec: which = !parent && n == 4 ? kSecButyl : kNotRetained; break;
    case Iso:
        if (parent)
            which = n == 4 ? kIsoButane : n == 5 ? kIsoPentane : n == 6 ? kIsoHexane : kNotRetained;
        else
            which = n == 3 ? kIsoPropyl : n == 4 ? kIsoButyl : n == 5 ? kIsoPentyl : n == 6 ? kIsoHexyl : kNotRetained;
        break;
    case Neo: which = n == 5 ? (parent ? kNeoPentane : kNeoPentyl) : kNotRetained; break;
    case Normal:
        unit = word;
        unit.spelling = spelling;
        return true;
    }
    if (which == kNotRetained)
        return false;
    unit = word;
    unit.retained = which;
    unit.spelling = which == kTertButyl ? spelling : Spelling::Retained;
    return true;
}

// A multiplying prefix multiplies what follows it: marks, or a prefix.
// (A parent or a second multiplying prefix after one is read as such, to be
// refused by name.)
bool Parser::FollowsMultiplier(std::size_t at, Look look) const
{
    if (at < s_.size() && s_[at] == ' ')
        ++at;
    if (at < s_.size() && s_[at] == '-')
        ++at;
    if (at >= s_.size())
        return false;
    if (IsOpen(s_[at]))
        return true;
    if (!IsLetter(s_[at]))
        return false;
    if (Lex(at, Look::Body).kind != UnitKind::None)
        return true;
    return look == Look::Full && Lex(at, Look::Probe).kind == UnitKind::Multiplier;
}

Unit Parser::Lex(std::size_t at, Look look) const
{
    Unit unit;
    if (StartsWith(at, "cyclo")) {
        unit.ring = true;
        if (Stem(at + 5, unit, look))
            return unit;
        return {};
    }
    if (Retained(at, unit, look))
        return unit;
    std::vector<TermMatch> matches;
    if (Stem(at, unit, look)) {
        if (look != Look::Full || unit.kind != UnitKind::Prefix || unit.attach != 1)
            return unit;
        // A simple multiplying prefix and an alkyl that end where the word does.
        const std::size_t end = unit.frenchEnding == std::string::npos ? unit.end : unit.frenchEnding;
        MatchTerms(s_, at, matches);
        for (const TermMatch& match : matches) {
            Unit alkyl;
            if (match.simple && Stem(at + match.length, alkyl, Look::Body) && alkyl.kind == UnitKind::Prefix &&
                alkyl.attach == 1 && alkyl.end == end && alkyl.spelling == Spelling::Systematic) {
                unit.splitCount = match.simple;
                unit.splitLength = alkyl.length;
                unit.splitLetters = match.length;
            }
        }
        return unit;
    }
    if (look == Look::Body)
        return {};
    MatchTerms(s_, at, matches);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        if ((it->simple || it->compound) && FollowsMultiplier(at + it->length, look)) {
            Unit multiplier;
            multiplier.kind = UnitKind::Multiplier;
            multiplier.end = at + it->length;
            multiplier.compound = it->compound != 0;
            multiplier.count = it->compound ? it->compound : it->simple;
            return multiplier;
        }
    }
    return {};
}

// Where a word that is no word of a name ends: where a known one starts
// again, or its letters end (forty at most are shown).
std::size_t Parser::WordEnd(std::size_t at) const
{
    std::size_t end = at + 1;
    while (LetterAt(end) && end - at < 40 && Lex(end, Look::Probe).kind == UnitKind::None)
        ++end;
    return end;
}

std::optional<Text> Parser::OutOfScope(std::size_t at) const
{
    const auto letters = [&](std::size_t from) { return WordEnd(from); };
    const auto matching = [&](std::size_t q, const auto& table) -> std::optional<Text> {
        for (const ScopeWord& entry : table) {
            const std::size_t length = std::string_view(entry.word).size();
            if (StartsWith(q, entry.word) && !(entry.whole && LetterAt(q + length)))
                return ScopeText(entry.scope, tree_.Typed(static_cast<std::uint32_t>(q), static_cast<std::uint32_t>(letters(q))),
                                 tree_.Position(static_cast<std::uint32_t>(q)));
        }
        return std::nullopt;
    };
    // A word that is not an alkane's part.
    if (auto text = matching(at, kScopeWords))
        return text;
    // A stem with another ending: hex-2-ene, ethanol, buta-1,3-diene.
    const std::size_t stemAt = StartsWith(at, "cyclo") ? at + 5 : at;
    std::vector<TermMatch> matches;
    MatchTerms(s_, stemAt, matches);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        if (!it->stem)
            continue;
        std::size_t q = stemAt + it->length;
        if (StartsWith(q, "an") && !StartsWith(q, "ane"))
            q += 2;
        else if (StartsWith(q, "a"))
            ++q;
        while (q < s_.size() && (s_[q] == '-' || s_[q] == ',' || s_[q] == ' ' || IsDigit(s_[q])))
            ++q;
        if (auto text = matching(q, kScopeSuffixes))
            return text;
    }
    // An ending after a prefix read: ethylene, methylidene.
    for (const ScopeWord& entry : kScopeSuffixes)
        if ((entry.scope == Scope::Bond || entry.scope == Scope::Valences) && StartsWith(at, entry.word) &&
            !(entry.whole && LetterAt(at + std::string_view(entry.word).size())))
            return matching(at, kScopeSuffixes);
    return std::nullopt;
}

// No word of a name starts here: out of scope, or an unknown word shown
// up to where a known word starts again.
bool Parser::WordFails(std::size_t at)
{
    if (auto text = OutOfScope(at)) {
        failure_ = *text;
        return false;
    }
    const std::size_t end = WordEnd(at);
    // A word cut by a character no name has: that character is the fault.
    if (end < s_.size() && s_[end] == '?') {
        i_ = end;
        return Unexpected();
    }
    std::string word = tree_.Typed(static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(end));
    if (LetterAt(end) && end - at >= 40)
        word += "…";
    return Fail("Unknown word " + Quoted(word) + " at character " + At(at) + ".",
                "Mot inconnu " + Guillemets(word) + " au caractère " + At(at) + ".");
}


bool Parser::Unexpected()
{
    const auto index = static_cast<std::uint32_t>(i_);
    const auto& odd = tree_.folded.notUtf8;
    if (std::binary_search(odd.begin(), odd.end(), index))
        return Fail("The byte at character " + At(i_) + " is not UTF-8 text.",
                    "L'octet au caractère " + At(i_) + " n'est pas du texte UTF-8.");
    const std::string character = tree_.Typed(index, index + 1);
    return Fail("Unexpected character " + Quoted(character) + " at character " + At(i_) + ".",
                "Caractère inattendu " + Guillemets(character) + " au caractère " + At(i_) + ".");
}

bool Parser::ReadLocants()
{
    ParsedGroup& group = pending_.group;
    group.begin = static_cast<std::uint32_t>(i_);
    pending_.locants = true;
    for (;;) {
        const std::size_t start = i_;
        std::uint64_t value = 0;
        while (i_ < s_.size() && IsDigit(s_[i_]))
            value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(s_[i_++] - '0'), 1u << 30);
        group.locants.push_back(static_cast<std::uint32_t>(value));
        group.locantAt.push_back(static_cast<std::uint32_t>(start));
        std::size_t q = i_;
        while (q < s_.size() && s_[q] == ' ')
            ++q;
        if (q >= s_.size() || s_[q] != ',')
            return true;
        const std::size_t comma = q++;
        while (q < s_.size() && s_[q] == ' ')
            ++q;
        if (q >= s_.size() || !IsDigit(s_[q]))
            return Fail("\",\" at character " + At(comma) + " is followed by no locant.",
                        "« , » au caractère " + At(comma) + " n'est suivi d'aucun locant.");
        i_ = q;
    }
}

std::uint32_t Parser::Methyl()
{
    if (methyl_ == kNoNode) {
        ParsedNode methyl;
        methyl.length = 1;
        methyl.attach = 1;
        methyl.carbons = 1;
        methyl_ = static_cast<std::uint32_t>(tree_.nodes.size());
        tree_.nodes.push_back(methyl);
        ++chainCarbons_;
    }
    return methyl_;
}

std::uint32_t Parser::MakeNode(const Unit& unit, std::size_t begin)
{
    ParsedNode node;
    node.ring = unit.ring;
    node.spelling = unit.spelling;
    node.wordBegin = static_cast<std::uint32_t>(begin);
    node.wordEnd = static_cast<std::uint32_t>(unit.end);
    if (unit.frenchEnding != std::string::npos)
        tree_.frenchEndings.push_back(static_cast<std::uint32_t>(unit.frenchEnding));
    if (unit.retained != kNotRetained) {
        const RetainedWord& word = kRetained[unit.retained];
        node.fixed = true;
        node.length = word.length;
        node.attach = word.attach;
        if (word.methylCount) {
            ParsedGroup methyls;
            methyls.implicit = true;
            methyls.node = Methyl();
            methyls.multiplier = word.methylCount;
            for (std::uint32_t k = 0; k < word.methylCount; ++k) {
                methyls.locants.push_back(word.methyls[k]);
                methyls.locantAt.push_back(node.wordBegin);
            }
            methyls.begin = methyls.prefixBegin = methyls.multiplierEnd = methyls.innerBegin = node.wordBegin;
            methyls.innerEnd = node.wordEnd;
            node.groups.push_back(methyls);
        }
    } else {
        node.length = unit.length;
        node.attach = unit.kind == UnitKind::Parent ? 0 : unit.attach;
        node.attachAt = static_cast<std::uint32_t>(unit.attachAt);
        node.splitCount = unit.splitCount;
        node.splitLength = unit.splitLength;
        node.splitLetters = unit.splitLetters;
    }
    chainCarbons_ += node.length;
    tree_.nodes.push_back(std::move(node));
    return static_cast<std::uint32_t>(tree_.nodes.size() - 1);
}

bool Parser::TooManyCarbons()
{
    const std::string most = "1,000,000";
    return Fail("The name builds more than " + most + " carbons: at most " + most + " are read.",
                "Le nom construit plus de 1 000 000 carbones : au plus 1 000 000 sont lus.");
}

std::uint32_t Parser::Capacity(const ParsedNode& node, std::uint32_t locant) const
{
    std::uint32_t bonds = node.ring ? 2u : static_cast<std::uint32_t>(locant > 1) + static_cast<std::uint32_t>(locant < node.length);
    if (locant == node.attach)
        ++bonds;
    return 4 - bonds;
}

// Places the prefixes of a chain cited without locants, when every place
// they could take gives the same skeleton: methylpropane, methylbutane,
// trimethylbutane, methylcyclohexane, hexamethylcyclopropane, (methylethyl).
bool Parser::Place(std::uint32_t x, std::vector<std::uint32_t>& at)
{
    ParsedNode& node = tree_.nodes[x];
    const ParsedGroup& first = node.groups.front();
    std::uint64_t count = 0;
    bool rings = false, chains = false;
    for (const ParsedGroup& group : node.groups) {
        count += group.multiplier;
        (tree_.nodes[group.node].ring ? rings : chains) = true;
    }
    std::vector<std::uint32_t> places;
    std::uint64_t room = 0;
    bool equalRoom = true;
    for (std::uint32_t locant = 1; locant <= node.length; ++locant) {
        if (chains && IsEnd(node, locant))
            continue;
        places.push_back(locant);
        room += Capacity(node, locant);
        equalRoom = equalRoom && Capacity(node, locant) == Capacity(node, places.front());
    }
    const auto prefix = [&] { return PrefixWord(first); };
    const auto word = [&] { return Word(node); };
    const auto where = [&] { return At(first.prefixBegin); };
    if (places.empty())
        return Fail(Quoted(word()) + " has no carbon that can bear " + Quoted(prefix()) + " (character " + where() +
                        ") without making its chain longer.",
                    Guillemets(word()) + " n'a aucun carbone qui puisse porter " + Guillemets(prefix()) + " (caractère " +
                        where() + ") sans allonger sa chaîne.");
    if (count > room)
        return Fail(Quoted(word()) + " cannot bear " + Num(count) + " substituents (character " + where() +
                        "): its carbons have room for " + Num(room) + ".",
                    Guillemets(word()) + " ne peut pas porter " + Num(count) + " substituants (caractère " + where() +
                        ") : ses carbones ont de la place pour " + Num(room) + ".");
    const bool mirrored = !node.ring && (node.attach == 0 || 2 * node.attach == node.length + 1);
    const bool oneOrbit = (node.ring && node.attach == 0) || places.size() == 1 ||
                          (places.size() == 2 && mirrored && places[0] + places[1] == node.length + 1);
    const bool single = node.groups.size() == 1;
    const bool forced = places.size() == 1 || (count == 1 && oneOrbit) || (single && count == room) ||
                        (single && count + 1 == room && oneOrbit && equalRoom);
    if ((rings && chains) || !forced)
        return Fail("No locant for " + Quoted(prefix()) + " at character " + where() + ", and " + Quoted(word()) +
                        " has several places for it that give different skeletons: give the locants.",
                    "Aucun locant pour " + Guillemets(prefix()) + " au caractère " + where() + ", et " +
                        Guillemets(word()) + " a plusieurs places pour lui, qui donnent des squelettes différents : donnez les locants.");
    // Every place filled from the lowest: the one way, or the lowest of the equal ways.
    std::size_t place = 0;
    std::uint32_t used = 0;
    for (const ParsedGroup& group : node.groups) {
        for (std::uint32_t k = 0; k < group.multiplier; ++k) {
            while (used == Capacity(node, places[place])) {
                ++place;
                used = 0;
            }
            node.instances.emplace_back(places[place], group.node);
            at.push_back(group.prefixBegin);
            ++used;
        }
    }
    return true;
}

// Checks a chain or ring with its prefixes, places them, and counts what it builds.
bool Parser::Finish(std::uint32_t x)
{
    ParsedNode& node = tree_.nodes[x];
    const auto word = [&] { return Word(node); };
    if (node.ring && node.length < 3)
        return Fail(Quoted(word()) + " at character " + At(node.wordBegin) + ": a ring has at least three carbons.",
                    Guillemets(word()) + " au caractère " + At(node.wordBegin) + " : un cycle a au moins trois carbones.");
    const auto past = [&](std::uint32_t locant, std::size_t where, const std::string& of) {
        const std::string n = Num(node.length);
        const std::string l = Num(locant), p = At(where);
        if (locant == 0)
            return Fail("Locant 0 at character " + p + ": carbons are numbered from 1.",
                        "Locant 0 au caractère " + p + " : les carbones sont numérotés à partir de 1.");
        return Fail("Locant " + l + " at character " + p + " is past the end of " + Quoted(of) + ", which has " + n +
                        (node.length == 1 ? " carbon." : " carbons."),
                    "Le locant " + l + " au caractère " + p + " dépasse le bout de " + Guillemets(of) + ", qui a " + n +
                        (node.length == 1 ? " carbone." : " carbones."));
    };
    if (node.attach > node.length)
        return past(node.attach, node.attachAt, word());
    bool given = false;
    const ParsedGroup* missing = nullptr;
    for (ParsedGroup& group : node.groups) {
        if (group.locants.empty()) {
            missing = missing ? missing : &group;
            continue;
        }
        given = true;
        ParsedNode& child = tree_.nodes[group.node];
        if (group.multiplier == 1 && !group.enclosed && child.splitCount == group.locants.size()) {
            group.multiplier = child.splitCount;
            group.multiplierEnd = group.innerBegin = group.prefixBegin + child.splitLetters;
            chainCarbons_ -= child.length - child.splitLength;
            child.length = child.carbons = child.splitLength;
            child.splitCount = 0;
        }
        if (group.locants.size() != group.multiplier) {
            const std::size_t c = group.locants.size();
            const bool one = c == 1;
            const std::string locants = Joined(group.locants), p = At(group.begin), places = Num(c);
            if (group.multiplier == 1)
                return Fail("Locants " + locants + " at character " + p + " give " + places + " places, but " +
                                Quoted(PrefixWord(group)) + " is cited once: a multiplying prefix (di, tri …) is missing.",
                            "Les locants " + locants + " (caractère " + p + ") donnent " + places + " places, mais " +
                                Guillemets(PrefixWord(group)) + " n'est cité qu'une fois : il manque un préfixe multiplicatif (di, tri…).");
            const std::string multiplier = tree_.Typed(group.prefixBegin, group.multiplierEnd);
            const std::string asked = Num(group.multiplier);
            return Fail((one ? "Locant " : "Locants ") + locants + " at character " + p + (one ? " gives " : " give ") +
                            places + (one ? " place" : " places") + ", but " + Quoted(multiplier) + " asks for " + asked + ".",
                        (one ? "Le locant " : "Les locants ") + locants + " (caractère " + p + ")" +
                            (one ? " donne " : " donnent ") + places + (one ? " place" : " places") + ", mais " +
                            Guillemets(multiplier) + " en demande " + asked + ".");
        }
    }
    if (missing && given)
        return Fail("No locant for " + Quoted(PrefixWord(*missing)) + " at character " + At(missing->prefixBegin) +
                        ", though the name gives locants for other prefixes: give its locants.",
                    "Aucun locant pour " + Guillemets(PrefixWord(*missing)) + " au caractère " +
                        At(missing->prefixBegin) + ", alors que le nom en donne pour d'autres préfixes : donnez ses locants.");

    node.instances.clear();
    std::vector<std::uint32_t> at;
    if (missing) {
        if (!Place(x, at))
            return false;
    } else {
        for (const ParsedGroup& group : node.groups) {
            const bool ring = tree_.nodes[group.node].ring;
            for (std::size_t j = 0; j < group.locants.size(); ++j) {
                const std::uint32_t locant = group.locants[j];
                if (locant == 0 || locant > node.length)
                    return past(locant, group.locantAt[j], word());
                if (!ring && IsEnd(node, locant)) {
                    const std::string l = Num(locant), p = At(group.locantAt[j]);
                    return Fail("Locant " + l + " at character " + p + " is an end of " + Quoted(word()) +
                                    ": a substituent there would only make the chain longer.",
                                "Le locant " + l + " au caractère " + p + " est un bout de " + Guillemets(word()) +
                                    " : un substituant y allongerait seulement la chaîne.");
                }
                node.instances.emplace_back(locant, group.node);
                at.push_back(group.locantAt[j]);
            }
        }
    }

    // By locant, equal locants in order of citation: counted into place.
    if (node.instances.size() > 1) {
        bucket_.assign(node.length + 2, 0);
        for (const auto& instance : node.instances)
            ++bucket_[instance.first + 1];
        for (std::size_t k = 1; k < bucket_.size(); ++k)
            bucket_[k] += bucket_[k - 1];
        std::vector<std::pair<std::uint32_t, std::uint32_t>> sorted(node.instances.size());
        std::vector<std::uint32_t> sortedAt(at.size());
        for (std::size_t k = 0; k < node.instances.size(); ++k) {
            const std::uint32_t slot = bucket_[node.instances[k].first]++;
            sorted[slot] = node.instances[k];
            sortedAt[slot] = at[k];
        }
        node.instances.swap(sorted);
        at.swap(sortedAt);
    }

    std::uint64_t carbons = node.length, rings = node.ring;
    for (std::size_t k = 0; k < node.instances.size();) {
        const std::uint32_t locant = node.instances[k].first;
        std::size_t run = k;
        while (run < node.instances.size() && node.instances[run].first == locant)
            ++run;
        const std::uint32_t room = Capacity(node, locant);
        if (run - k > room) {
            const std::string bonds = Num(run - k + 4 - room), l = Num(locant), p = At(at[k + room]);
            return Fail("Carbon " + l + " of " + Quoted(word()) + " would have " + bonds + " bonds (locant at character " +
                            p + "): a carbon has at most four.",
                        "Le carbone " + l + " de " + Guillemets(word()) + " aurait " + bonds +
                            " liaisons (locant au caractère " + p + ") : un carbone en a au plus quatre.");
        }
        for (; k < run; ++k) {
            const ParsedNode& child = tree_.nodes[node.instances[k].second];
            carbons = std::min<std::uint64_t>(carbons + child.carbons, kMostCarbonsRead + 1ull);
            rings = std::min<std::uint64_t>(rings + child.rings, 2);
        }
    }
    node.carbons = static_cast<std::uint32_t>(carbons);
    node.rings = static_cast<std::uint32_t>(rings);
    return true;
}

bool Parser::CloseFrame(std::vector<Frame>& frames)
{
    const char close = s_[i_];
    if (frames.size() == 1)
        return Fail("No mark is open for \"" + std::string(1, close) + "\" at character " + At(i_) + ".",
                    "Aucune marque n'est ouverte pour « " + std::string(1, close) + " » au caractère " + At(i_) + ".");
    Frame& frame = frames.back();
    const auto opened = [&] { return At(frame.openAt); };
    if (Closing(frame.open) != close) {
        const std::string open(1, frame.open), closing(1, close), here = At(i_);
        return Fail("\"" + closing + "\" at character " + here + " closes \"" + open + "\" opened at character " + opened() + ".",
                    "« " + closing + " » au caractère " + here + " ferme la marque « " + open + " » ouverte au caractère " + opened() + ".");
    }
    if (pending_.Started() || frame.groups.empty() || !frame.groups.back().locants.empty() ||
        frame.groups.back().multiplier != 1 || frame.groups.back().enclosed ||
        tree_.nodes[frame.groups.back().node].attach == 0)
        return Fail("The marks opened at character " + opened() + " do not end with the name of a substituent (…yl).",
                    "Les marques ouvertes au caractère " + opened() + " ne finissent pas par un nom de substituant (…yl).");
    const std::uint32_t x = frame.groups.back().node;
    frame.groups.pop_back();
    ParsedNode& node = tree_.nodes[x];
    if (!frame.groups.empty()) {
        if (node.fixed)
            return TakesNoSubstituent(node);
        node.groups = std::move(frame.groups);
    }
    if (!Finish(x))
        return false;
    ParsedGroup outer = frame.outer;
    outer.enclosed = true;
    outer.innerBegin = static_cast<std::uint32_t>(frame.openAt + 1);
    outer.innerEnd = static_cast<std::uint32_t>(i_);
    outer.node = x;
    frames.pop_back();
    frames.back().groups.push_back(std::move(outer));
    ++i_;
    return true;
}

bool Parser::TextAfterParent(std::size_t at, const ParsedNode& parent)
{
    std::size_t q = at;
    while (q < s_.size() && (s_[q] == '-' || s_[q] == ',' || s_[q] == ' ' || IsDigit(s_[q])))
        ++q;
    if (LetterAt(q))
        if (auto text = OutOfScope(q)) {
            failure_ = *text;
            return false;
        }
    return Fail("Text follows the parent name " + Quoted(Word(parent)) + ", at character " + At(at) + ".",
                "Du texte suit le nom du parent " + Guillemets(Word(parent)) + ", au caractère " + At(at) + ".");
}

bool Parser::Run()
{
    const std::size_t n = s_.size();
    // Room enough up front: no word of a name is shorter than four letters.
    tree_.nodes.reserve(n / 4 + 2);
    std::vector<Frame> frames(1);
    frames.reserve(static_cast<std::size_t>(std::count_if(s_.begin(), s_.end(), IsOpen)) + 1);
    for (;;) {
        while (i_ < n && (s_[i_] == ' ' || s_[i_] == '-'))
            ++i_;
        if (i_ >= n)
            break;
        const char c = s_[i_];
        ParsedGroup& group = pending_.group;
        if (IsDigit(c)) {
            if (pending_.Started())
                return Fail("Unexpected locant at character " + At(i_) + ": locants are separated by commas, before their prefix.",
                            "Locant inattendu au caractère " + At(i_) + " : les locants sont séparés par des virgules, devant leur préfixe.");
            if (!ReadLocants())
                return false;
        } else if (IsOpen(c)) {
            if (!pending_.Started())
                group.begin = static_cast<std::uint32_t>(i_);
            if (!pending_.multiplier)
                group.prefixBegin = group.multiplierEnd = static_cast<std::uint32_t>(i_);
            Frame frame;
            frame.open = c;
            frame.openAt = i_;
            frame.outer = std::move(group);
            frames.push_back(std::move(frame));
            pending_ = {};
            ++i_;
        } else if (IsClose(c)) {
            if (!CloseFrame(frames))
                return false;
            pending_ = {};
        } else if (IsLetter(c)) {
            const Unit unit = Lex(i_, Look::Full);
            if (unit.kind == UnitKind::None)
                return WordFails(i_);
            if (unit.kind == UnitKind::Multiplier) {
                if (pending_.multiplier)
                    return Fail(Quoted(tree_.Typed(static_cast<std::uint32_t>(i_), static_cast<std::uint32_t>(unit.end))) +
                                    " at character " + At(i_) + " follows another multiplying prefix.",
                                Guillemets(tree_.Typed(static_cast<std::uint32_t>(i_), static_cast<std::uint32_t>(unit.end))) +
                                    " au caractère " + At(i_) + " suit un autre préfixe multiplicatif.");
                if (!pending_.Started())
                    group.begin = static_cast<std::uint32_t>(i_);
                group.prefixBegin = static_cast<std::uint32_t>(i_);
                group.multiplierEnd = static_cast<std::uint32_t>(unit.end);
                group.multiplier = unit.count;
                group.compound = unit.compound;
                pending_.multiplier = true;
                i_ = unit.end;
                continue;
            }
            const std::size_t begin = i_;
            if (unit.kind == UnitKind::Prefix && unit.attach == 0)
                return Fail("Locant 0 at character " + At(unit.attachAt) + ": carbons are numbered from 1.",
                            "Locant 0 au caractère " + At(unit.attachAt) + " : les carbones sont numérotés à partir de 1.");
            const std::uint32_t x = MakeNode(unit, begin);
            if (chainCarbons_ > kMostCarbonsRead)
                return TooManyCarbons();
            i_ = unit.end;
            const auto word = [&] { return tree_.Typed(static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(unit.end)); };
            if (unit.kind == UnitKind::Parent) {
                if (frames.size() > 1 && AtEnd(i_))
                    return NeverClosed(frames.back());
                if (frames.size() > 1)
                    return Fail(Quoted(word()) + " at character " + At(begin) + " names a parent inside marks; a prefix ends in -yl.",
                                Guillemets(word()) + " au caractère " + At(begin) + " nomme un parent entre des marques ; un préfixe finit en -yl.");
                if (pending_.multiplier)
                    return Fail(Quoted(tree_.Typed(group.prefixBegin, group.multiplierEnd)) + " at character " +
                                    At(group.prefixBegin) + " multiplies the parent name; only prefixes are multiplied.",
                                Guillemets(tree_.Typed(group.prefixBegin, group.multiplierEnd)) + " au caractère " +
                                    At(group.prefixBegin) + " multiplie le nom du parent ; seuls les préfixes sont multipliés.");
                if (pending_.locants)
                    return Fail("Locant " + Num(group.locants.front()) + " at character " + At(group.begin) +
                                    " stands before the parent name " + Quoted(word()) + " with no prefix to place.",
                                "Le locant " + Num(group.locants.front()) + " au caractère " + At(group.begin) +
                                    " précède le nom du parent " + Guillemets(word()) + " sans préfixe à placer.");
                ParsedNode& root = tree_.nodes[x];
                if (!frames[0].groups.empty()) {
                    if (root.fixed)
                        return TakesNoSubstituent(root);
                    root.groups = std::move(frames[0].groups);
                }
                if (!Finish(x))
                    return false;
                tree_.root = x;
                while (i_ < n && (s_[i_] == ' ' || s_[i_] == '-'))
                    ++i_;
                if (i_ < n)
                    return TextAfterParent(i_, tree_.nodes[x]);
                const ParsedNode& built = tree_.nodes[x];
                if (built.carbons > kMostCarbonsRead)
                    return TooManyCarbons();
                if (built.rings > 1) {
                    std::uint32_t second = 0, seen = 0;
                    for (const ParsedNode& other : tree_.nodes)
                        if (other.ring && seen++ < 2)
                            second = other.wordBegin;
                    return Fail("Out of scope: the name builds several rings (the second at character " +
                                    At(second) + "); a skeleton with one ring at most is read.",
                                "Hors du champ : le nom construit plusieurs cycles (le deuxième au caractère " +
                                    At(second) + ") ; seul un squelette d'un cycle au plus est lu.");
                }
                return true;
            }
            if (!pending_.Started())
                group.begin = static_cast<std::uint32_t>(begin);
            if (!pending_.multiplier)
                group.prefixBegin = group.multiplierEnd = static_cast<std::uint32_t>(begin);
            group.node = x;
            group.innerBegin = static_cast<std::uint32_t>(begin);
            group.innerEnd = static_cast<std::uint32_t>(unit.end);
            if (!Finish(x))
                return false;
            frames.back().groups.push_back(std::move(group));
            pending_ = {};
        } else {
            return Unexpected();
        }
    }
    if (frames.size() > 1)
        return NeverClosed(frames.back());
    const std::vector<ParsedGroup>& groups = frames[0].groups;
    if (groups.empty() && !pending_.Started())
        return Fail("The name is empty.", "Le nom est vide.");
    if (!pending_.Started() && groups.size() == 1 && groups[0].locants.empty() && groups[0].multiplier == 1) {
        const std::string word = tree_.Typed(groups[0].begin, groups[0].innerEnd + groups[0].enclosed);
        return Fail(Quoted(word) + " is the name of a substituent: the name needs its parent chain or ring (…ane).",
                    Guillemets(word) + " est un nom de substituant : le nom a besoin de sa chaîne ou de son cycle parent (…ane).");
    }
    return Fail("The name ends, at character " + At(n) + ", without its parent chain or ring (…ane).",
                "Le nom finit, au caractère " + At(n) + ", sans sa chaîne ou son cycle parent (…ane).");
}

}  // namespace

bool ParseTree(std::string_view utf8, NameTree& tree, Text& failure)
{
    tree = {};
    tree.typed.assign(utf8);
    tree.folded = Fold(utf8);
    Parser parser(tree, failure);
    return parser.Run();
}

void WriteBonds(const std::vector<ParsedNode>& nodes, const ParsedNode& root, std::uint32_t& carbons,
                std::vector<std::pair<std::uint32_t, std::uint32_t>>& bonds)
{
    bonds.clear();
    bonds.reserve(root.carbons);
    struct Item {
        const ParsedNode* node;
        std::uint32_t on;  // the carbon it is bonded to; 0 for the parent
    };
    std::vector<Item> stack{{&root, 0}};
    std::uint32_t next = 1;
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        const ParsedNode& node = *item.node;
        const std::uint32_t base = next;
        next += node.length;
        if (item.on)
            bonds.emplace_back(item.on, base + node.attach - 1);
        for (std::uint32_t j = 1; j < node.length; ++j)
            bonds.emplace_back(base + j - 1, base + j);
        if (node.ring)
            bonds.emplace_back(base + node.length - 1, base);
        for (auto it = node.instances.rbegin(); it != node.instances.rend(); ++it)
            stack.push_back({&nodes[it->second], base + it->first - 1});
    }
    carbons = next - 1;
}

bool ParseInto(std::string_view utf8, NameTree& tree, ParsedName& parsed)
{
    parsed = {};
    Text failure;
    if (!ParseTree(utf8, tree, failure)) {
        parsed.english = failure.en;
        parsed.french = failure.fr;
        return false;
    }
    WriteBonds(tree.nodes, tree.nodes[tree.root], parsed.carbons, parsed.bonds);
    parsed.read = true;
    return true;
}

}  // namespace naming

ParsedName ParseName(std::string_view utf8)
{
    ParsedName parsed;
    naming::NameTree tree;
    naming::ParseInto(utf8, tree, parsed);
    return parsed;
}
