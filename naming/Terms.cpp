#include "naming/Terms.h"

#include <array>

namespace naming {
namespace {

struct Word {
    const char* en;
    const char* fr;
};

// Units as they are composed with tens and hundreds; 1 and 2 read "hen"
// and "do" there, "mono" and "di" stand alone.
constexpr std::array<Word, 10> kUnits = {{{"", ""}, {"hen", "hen"}, {"do", "do"}, {"tri", "tri"},
    {"tetra", "tétra"}, {"penta", "penta"}, {"hexa", "hexa"}, {"hepta", "hepta"}, {"octa", "octa"},
    {"nona", "nona"}}};
constexpr std::array<Word, 10> kTens = {{{"", ""}, {"deca", "déca"}, {"icosa", "icosa"},
    {"triaconta", "triaconta"}, {"tetraconta", "tétraconta"}, {"pentaconta", "pentaconta"},
    {"hexaconta", "hexaconta"}, {"heptaconta", "heptaconta"}, {"octaconta", "octaconta"},
    {"nonaconta", "nonaconta"}}};
constexpr std::array<Word, 10> kHundreds = {{{"", ""}, {"hecta", "hecta"}, {"dicta", "dicta"},
    {"tricta", "tricta"}, {"tetracta", "tétracta"}, {"pentacta", "pentacta"}, {"hexacta", "hexacta"},
    {"heptacta", "heptacta"}, {"octacta", "octacta"}, {"nonacta", "nonacta"}}};
constexpr std::array<Word, 10> kThousands = {{{"", ""}, {"kilia", "kilia"}, {"dilia", "dilia"},
    {"trilia", "trilia"}, {"tetralia", "tétralia"}, {"pentalia", "pentalia"}, {"hexalia", "hexalia"},
    {"heptalia", "heptalia"}, {"octalia", "octalia"}, {"nonalia", "nonalia"}}};

bool EndsWithVowel(const std::string& word)
{
    return !word.empty() && std::string("aeiou").find(word.back()) != std::string::npos;
}

}  // namespace

Text NumericalTerm(std::uint32_t n)
{
    const std::uint32_t units = n % 10;
    const std::uint32_t tens = n / 10 % 10;
    Text term;
    // Eleven is "undeca", not "hendeca".
    if (units == 1 && tens == 1) {
        term = {"undeca", "undéca"};
    } else {
        term = {kUnits[units].en, kUnits[units].fr};
        Text tensWord{kTens[tens].en, kTens[tens].fr};
        // The "i" of "icosa" goes after a vowel (docosa), stays after "hen"
        // (henicosa); French accents the open "e" of "hé-ni-co-sa".
        if (tens == 2 && EndsWithVowel(term.en)) {
            tensWord = {"cosa", "cosa"};
        } else if (tens == 2 && units == 1) {
            term.fr = "hén";
        }
        term += tensWord;
    }
    term += Text{kHundreds[n / 100 % 10].en, kHundreds[n / 100 % 10].fr};
    term += Text{kThousands[n / 1000 % 10].en, kThousands[n / 1000 % 10].fr};
    return term;
}

Text AlkaneStem(std::uint32_t n)
{
    static const std::array<Word, 5> retained = {{{"", ""}, {"meth", "méth"}, {"eth", "éth"},
        {"prop", "prop"}, {"but", "but"}}};
    if (n < retained.size())
        return {retained[n].en, retained[n].fr};
    Text term = NumericalTerm(n);
    // The terminal "a" of the term is elided before "ane" and "yl".
    term.en.pop_back();
    term.fr.pop_back();
    return term;
}

Text SimpleMultiplier(std::uint32_t count)
{
    if (count <= 1)
        return {};
    if (count == 2)
        return {"di", "di"};
    return NumericalTerm(count);
}

Text CompoundMultiplier(std::uint32_t count)
{
    if (count <= 1)
        return {};
    if (count == 2)
        return {"bis", "bis"};
    if (count == 3)
        return {"tris", "tris"};
    Text term = NumericalTerm(count);
    term += "kis";
    return term;
}

bool StemReadsAsMultiplied(std::uint32_t n)
{
    if (n < 10)
        return false;
    // The term starts with its units, or with its tens when the units are
    // zero, and so on: only icosa, hecta and kilia start unlike a multiplier.
    std::uint32_t first = n;
    std::uint32_t scale = 1;
    while (first % 10 == 0) {
        first /= 10;
        scale *= 10;
    }
    if (scale == 1)
        return true;
    const std::uint32_t digit = first % 10;
    return !(digit == 1 && scale >= 100) && !(digit == 2 && scale == 10);
}

}  // namespace naming
