// The name reader: every name the namer writes reads back to its skeleton;
// the forms people type give the skeleton they describe, the preferred name
// and the first rule they broke; the refusals point at the problem; the
// skeleton is numbered as the name reads.
#include "Skeletons.h"
#include "TypedForms.h"

#include "naming/NameLexicon.h"
#include "naming/NameParser.h"
#include "naming/Terms.h"

#include <gtest/gtest.h>
#include <string_view>

#include <string>

namespace {

naming_test::Skeleton Built(const ParsedName& parsed) { return {parsed.carbons, parsed.bonds}; }

// The reader's words are the namer's: every stem and multiplying prefix of 1
// to 9,999 is found with its own number, and its French spelling folds to
// the English one (French differs by its accents only).
TEST(Lexicon, FindsEveryNumericalTermOfTheNamerWithItsNumber)
{
    std::vector<naming::TermMatch> matches;
    const auto found = [&](const naming::Text& word, auto field, std::uint32_t n) {
        EXPECT_EQ(naming::Fold(word.fr).text, word.en) << word.fr;
        naming::MatchTerms(word.en, 0, matches);
        for (const naming::TermMatch& match : matches)
            if (match.length == word.en.size() && match.*field == n)
                return true;
        ADD_FAILURE() << word.en << " is not read as " << n;
        return false;
    };
    for (std::uint32_t n = 1; n <= naming::kLargestTerm; ++n) {
        found(naming::AlkaneStem(n), &naming::TermMatch::stem, n);
        if (n >= 2) {
            found(naming::SimpleMultiplier(n), &naming::TermMatch::simple, n);
            found(naming::CompoundMultiplier(n), &naming::TermMatch::compound, n);
        }
    }
}

// Every acyclic skeleton of 1 to 12 carbons and every monocyclic one of up
// to 9, named by the namer in one language, read back.
class RoundTrip : public testing::TestWithParam<bool> {};

TEST_P(RoundTrip, EveryNameTheNamerWritesReadsBackAsThePreferredNameOfItsSkeleton)
{
    const bool french = GetParam();
    std::size_t count = 0;
    for (const naming_test::Skeleton& skeleton : naming_test::AllSkeletons(12, 9)) {
        const naming_test::Names names = naming_test::NameOf(skeleton);
        const std::string& name = french ? names.french : names.english;
        const NameReading reading = ReadName(name);
        ASSERT_TRUE(reading.parsed.read) << name << ": " << reading.parsed.english;
        EXPECT_EQ(naming_test::CanonicalForm(Built(reading.parsed)), naming_test::CanonicalForm(skeleton)) << name;
        EXPECT_TRUE(reading.preferred) << name << ": " << reading.englishRemark;
        EXPECT_EQ(reading.frenchRemark, "") << name;
        ++count;
    }
    EXPECT_GT(count, 900u);
}

INSTANTIATE_TEST_SUITE_P(Namer, RoundTrip, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "french" : "english"; });

// The same names spelled otherwise in one way only: the reader still builds
// the skeleton, and the remark is about that spelling and nothing else.
struct Respelling {
    const char* name;
    bool french;
    const char* from;  // every occurrence of it is written as to
    const char* to;
    const char* rule;  // what the English rule starts with
};

class Respelled : public testing::TestWithParam<Respelling> {};

std::string ReplacedEverywhere(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_P(Respelled, EveryRespelledNameIsRemarkedOnForItsSpellingOnly)
{
    const Respelling& respelling = GetParam();
    std::size_t count = 0;
    for (const naming_test::Skeleton& skeleton : naming_test::AllSkeletons(12, 9)) {
        const naming_test::Names names = naming_test::NameOf(skeleton);
        const std::string& name = respelling.french ? names.french : names.english;
        const std::string typed = ReplacedEverywhere(name, respelling.from, respelling.to);
        if (typed == name)
            continue;
        const NameReading reading = ReadName(typed);
        ASSERT_TRUE(reading.parsed.read) << typed << ": " << reading.parsed.english;
        EXPECT_EQ(naming_test::CanonicalForm(Built(reading.parsed)), naming_test::CanonicalForm(skeleton)) << typed;
        EXPECT_FALSE(reading.preferred) << typed;
        EXPECT_EQ(reading.englishRule.rfind(respelling.rule, 0), 0u) << typed << ": " << reading.englishRule;
        ++count;
    }
    EXPECT_GT(count, 10u);
}

const Respelling kRespellings[] = {
    {"french_yle_endings", true, "yl", "yle", "in a name, "},
    {"isopropyl", false, "(propan-2-yl)", "isopropyl", "isopropyl is no longer the preferred name: propan-2-yl"},
    {"sec_butyl", false, "(butan-2-yl)", "sec-butyl", "sec-butyl is no longer the preferred name: butan-2-yl"},
};

INSTANTIATE_TEST_SUITE_P(Namer, Respelled, testing::ValuesIn(kRespellings),
                         [](const testing::TestParamInfo<Respelling>& row) { return std::string(row.param.name); });

class TypedForm : public testing::TestWithParam<naming_test::TypedForm> {};

TEST_P(TypedForm, BuildsItsSkeletonAndSaysTheFirstRuleItBroke)
{
    const naming_test::TypedForm& form = GetParam();
    const NameReading reading = ReadName(form.typed);
    ASSERT_TRUE(reading.parsed.read) << reading.parsed.english;
    EXPECT_EQ(naming_test::CanonicalForm(Built(reading.parsed)),
              naming_test::CanonicalForm(naming_test::FromSmiles(form.smiles)));
    EXPECT_EQ(reading.name.english.name, form.preferred);
    EXPECT_EQ(reading.preferred, std::string(form.englishRule).empty());
    EXPECT_EQ(reading.englishRule, form.englishRule);
    EXPECT_EQ(reading.frenchRule, form.frenchRule);
    if (!reading.preferred) {
        EXPECT_EQ(reading.englishRemark, "Preferred name: " + reading.name.english.name + " (" + form.englishRule + ").");
        EXPECT_EQ(reading.frenchRemark, "Nom préféré : " + reading.name.french.name + " (" + form.frenchRule + ").");
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, TypedForm, testing::ValuesIn(naming_test::TypedForms()),
                         [](const testing::TestParamInfo<naming_test::TypedForm>& row) { return std::string(row.param.row); });

struct Refusal {
    const char* name;
    std::string typed;
    const char* english;
    const char* french;
};

// Prefixes multiplied by four at each of ten levels: a short name, a million carbons.
std::string Quadrupled(int levels)
{
    std::string name = "methyl";
    for (int k = 0; k < levels; ++k)
        name = "2,2,3,3-tetrakis(" + name + ")butyl";
    return "2,2,3,3-tetrakis(" + name + ")butane";
}

const Refusal kRefusals[] = {
    {"empty", "", "The name is empty.", "Le nom est vide."},
    {"only_spaces", "   ", "The name is empty.", "Le nom est vide."},
    {"unknown_word", "méthil", "Unknown word \"méthil\" at character 1.", "Mot inconnu « méthil » au caractère 1."},
    {"unknown_word_inside", "3-méthilhexane", "Unknown word \"méthil\" at character 3.",
     "Mot inconnu « méthil » au caractère 3."},
    {"unexpected_character", "2-methyl=hexane", "Unexpected character \"=\" at character 9.",
     "Caractère inattendu « = » au caractère 9."},
    {"not_utf8", "2-m\xe9thylbutane", "The byte at character 4 is not UTF-8 text.",
     "L'octet au caractère 4 n'est pas du texte UTF-8."},
    {"locant_past_the_chain", "5-methylbutane", "Locant 5 at character 1 is past the end of \"butane\", which has 4 carbons.",
     "Le locant 5 au caractère 1 dépasse le bout de « butane », qui a 4 carbones."},
    {"locant_past_a_substituent", "4-(propan-4-yl)heptane",
     "Locant 4 at character 11 is past the end of \"propan-4-yl\", which has 3 carbons.",
     "Le locant 4 au caractère 11 dépasse le bout de « propan-4-yl », qui a 3 carbones."},
    {"locant_zero", "0-methylbutane", "Locant 0 at character 1: carbons are numbered from 1.",
     "Locant 0 au caractère 1 : les carbones sont numérotés à partir de 1."},
    {"locant_at_an_end", "1-methylbutane",
     "Locant 1 at character 1 is an end of \"butane\": a substituent there would only make the chain longer.",
     "Le locant 1 au caractère 1 est un bout de « butane » : un substituant y allongerait seulement la chaîne."},
    {"locant_at_a_substituent_end", "4-(2-methylethyl)heptane",
     "Locant 2 at character 4 is an end of \"ethyl\": a substituent there would only make the chain longer.",
     "Le locant 2 au caractère 4 est un bout de « ethyl » : un substituant y allongerait seulement la chaîne."},
    {"multiplier_without_its_locants", "2-dimethylbutane", "Locant 2 at character 1 gives 1 place, but \"di\" asks for 2.",
     "Le locant 2 (caractère 1) donne 1 place, mais « di » en demande 2."},
    {"locants_without_multiplier", "2,3-methylbutane",
     "Locants 2,3 at character 1 give 2 places, but \"methyl\" is cited once: a multiplying prefix (di, tri …) is missing.",
     "Les locants 2,3 (caractère 1) donnent 2 places, mais « methyl » n'est cité qu'une fois : il manque un préfixe "
     "multiplicatif (di, tri…)."},
    {"more_locants_than_multiplied", "2,3,4-dimethylpentane", "Locants 2,3,4 at character 1 give 3 places, but \"di\" asks for 2.",
     "Les locants 2,3,4 (caractère 1) donnent 3 places, mais « di » en demande 2."},
    {"five_bonds", "2,2,2-trimethylbutane",
     "Carbon 2 of \"butane\" would have 5 bonds (locant at character 5): a carbon has at most four.",
     "Le carbone 2 de « butane » aurait 5 liaisons (locant au caractère 5) : un carbone en a au plus quatre."},
    {"five_bonds_in_a_substituent", "3-(1,1,1-trimethylethyl)hexane",
     "Carbon 1 of \"ethyl\" would have 5 bonds (locant at character 8): a carbon has at most four.",
     "Le carbone 1 de « ethyl » aurait 5 liaisons (locant au caractère 8) : un carbone en a au plus quatre."},
    {"missing_locant", "methylhexane",
     "No locant for \"methyl\" at character 1, and \"hexane\" has several places for it that give different skeletons: give "
     "the locants.",
     "Aucun locant pour « methyl » au caractère 1, et « hexane » a plusieurs places pour lui, qui donnent des squelettes "
     "différents : donnez les locants."},
    {"missing_locants_on_a_ring", "dimethylcyclohexane",
     "No locant for \"methyl\" at character 1, and \"cyclohexane\" has several places for it that give different skeletons: "
     "give the locants.",
     "Aucun locant pour « methyl » au caractère 1, et « cyclohexane » a plusieurs places pour lui, qui donnent des squelettes "
     "différents : donnez les locants."},
    {"missing_locant_in_a_substituent", "(methylpropyl)cyclohexane",
     "No locant for \"methyl\" at character 2, and \"propyl\" has several places for it that give different skeletons: give "
     "the locants.",
     "Aucun locant pour « methyl » au caractère 2, et « propyl » a plusieurs places pour lui, qui donnent des squelettes "
     "différents : donnez les locants."},
    {"missing_locant_beside_others", "2-methyl-ethylhexane",
     "No locant for \"ethyl\" at character 10, though the name gives locants for other prefixes: give its locants.",
     "Aucun locant pour « ethyl » au caractère 10, alors que le nom en donne pour d'autres préfixes : donnez ses locants."},
    {"no_place_for_a_prefix", "methylethane",
     "\"ethane\" has no carbon that can bear \"methyl\" (character 1) without making its chain longer.",
     "« ethane » n'a aucun carbone qui puisse porter « methyl » (caractère 1) sans allonger sa chaîne."},
    {"too_many_prefixes", "pentamethylpropane",
     "\"propane\" cannot bear 5 substituents (character 1): its carbons have room for 2.",
     "« propane » ne peut pas porter 5 substituants (caractère 1) : ses carbones ont de la place pour 2."},
    {"double_bond", "hex-2-ene",
     "Out of scope: \"ene\" at character 7 is a double or triple bond; only alkanes and cycloalkanes, with single bonds only, "
     "are read.",
     "Hors du champ : « ene » au caractère 7 indique une liaison double ou triple ; seuls les alcanes et les cycloalcanes, "
     "aux liaisons toutes simples, sont lus."},
    {"double_bond_french", "cyclohexène",
     "Out of scope: \"ène\" at character 9 is a double or triple bond; only alkanes and cycloalkanes, with single bonds "
     "only, are read.",
     "Hors du champ : « ène » au caractère 9 indique une liaison double ou triple ; seuls les alcanes et les "
     "cycloalcanes, aux liaisons toutes simples, sont lus."},
    {"triple_bond", "but-2-yne",
     "Out of scope: \"yne\" at character 7 is a double or triple bond; only alkanes and cycloalkanes, with single bonds only, "
     "are read.",
     "Hors du champ : « yne » au caractère 7 indique une liaison double ou triple ; seuls les alcanes et les cycloalcanes, "
     "aux liaisons toutes simples, sont lus."},
    {"diene", "buta-1,3-diene",
     "Out of scope: \"diene\" at character 10 is a double or triple bond; only alkanes and cycloalkanes, with single bonds "
     "only, are read.",
     "Hors du champ : « diene » au caractère 10 indique une liaison double ou triple ; seuls les alcanes et les "
     "cycloalcanes, aux liaisons toutes simples, sont lus."},
    {"double_bond_to_a_prefix", "methylidenecyclohexane",
     "Out of scope: \"ylidene\" at character 5 is a double or triple bond; only alkanes and cycloalkanes, with single "
     "bonds only, are read.",
     "Hors du champ : « ylidene » au caractère 5 indique une liaison double ou triple ; seuls les alcanes et les "
     "cycloalcanes, aux liaisons toutes simples, sont lus."},
    {"aromatic", "methylbenzene",
     "Out of scope: \"benzene\" at character 7 is an aromatic ring; only alkanes and cycloalkanes, with single bonds only, "
     "are read.",
     "Hors du champ : « benzene » au caractère 7 indique un cycle aromatique ; seuls les alcanes et les cycloalcanes, aux "
     "liaisons toutes simples, sont lus."},
    {"alcohol", "propan-2-ol",
     "Out of scope: \"ol\" at character 10 names an atom other than carbon, or a function; only hydrocarbons of carbon and "
     "hydrogen are read.",
     "Hors du champ : « ol » au caractère 10 nomme un atome autre que le carbone, ou une fonction ; seuls les "
     "hydrocarbures, de carbone et d'hydrogène, sont lus."},
    {"halogen", "2-chloropropane",
     "Out of scope: \"chloro\" at character 3 names an atom other than carbon, or a function; only hydrocarbons of carbon "
     "and hydrogen are read.",
     "Hors du champ : « chloro » au caractère 3 nomme un atome autre que le carbone, ou une fonction ; seuls les "
     "hydrocarbures, de carbone et d'hydrogène, sont lus."},
    {"ring_system", "bicyclo[2.2.1]heptane",
     "Out of scope: \"bicyclo\" at character 1 names several rings; a skeleton with one ring at most is read.",
     "Hors du champ : « bicyclo » au caractère 1 indique plusieurs cycles ; seul un squelette d'un cycle au plus est lu."},
    {"two_rings", "cyclohexylcyclohexane",
     "Out of scope: the name builds several rings (the second at character 11); a skeleton with one ring at most is read.",
     "Hors du champ : le nom construit plusieurs cycles (le deuxième au caractère 11) ; seul un squelette d'un cycle au "
     "plus est lu."},
    {"two_rings_multiplied", "1,2-dicyclopropylethane",
     "Out of scope: the name builds several rings (the second at character 7); a skeleton with one ring at most is read.",
     "Hors du champ : le nom construit plusieurs cycles (le deuxième au caractère 7) ; seul un squelette d'un cycle au plus "
     "est lu."},
    {"stereodescriptor", "cis-1,2-dimethylcyclohexane",
     "Out of scope: \"cis\" at character 1 is a stereodescriptor; a skeleton has no geometry to describe.",
     "Hors du champ : « cis » au caractère 1 est un stéréodescripteur ; un squelette n'a pas de géométrie à décrire."},
    {"stereodescriptor_in_marks", "(2R)-2-methylhexane",
     "Out of scope: \"R\" at character 3 is a stereodescriptor; a skeleton has no geometry to describe.",
     "Hors du champ : « R » au caractère 3 est un stéréodescripteur ; un squelette n'a pas de géométrie à décrire."},
    {"several_free_valences", "propane-1,3-diyl",
     "Out of scope: \"diyl\" at character 13 is a substituent with several free valences; only substituents bonded once are "
     "read.",
     "Hors du champ : « diyl » au caractère 13 est un substituant à plusieurs valences libres ; seuls les substituants liés "
     "une fois sont lus."},
    {"retained_alkane_substituted", "2-methylisobutane",
     "\"isobutane\" at character 9 takes no substituent: the name is kept for the unsubstituted compound only.",
     "« isobutane » au caractère 9 ne prend pas de substituant : ce nom n'est gardé que pour le composé non substitué."},
    {"retained_prefix_substituted", "(2-methylisopropyl)cyclohexane",
     "\"isopropyl\" at character 10 takes no substituent: the name is kept for the unsubstituted compound only.",
     "« isopropyl » au caractère 10 ne prend pas de substituant : ce nom n'est gardé que pour le composé non substitué."},
    {"ring_of_two", "cycloethane", "\"cycloethane\" at character 1: a ring has at least three carbons.",
     "« cycloethane » au caractère 1 : un cycle a au moins trois carbones."},
    {"mark_never_closed", "4-(propan-2-yl heptane", "\"(\" at character 3 is never closed.",
     "La marque « ( » ouverte au caractère 3 n'est jamais refermée."},
    {"mark_never_opened", "4-propan-2-yl)heptane", "No mark is open for \")\" at character 14.",
     "Aucune marque n'est ouverte pour « ) » au caractère 14."},
    {"marks_that_differ", "4-(propan-2-yl]heptane", "\"]\" at character 15 closes \"(\" opened at character 3.",
     "« ] » au caractère 15 ferme la marque « ( » ouverte au caractère 3."},
    {"empty_marks", "4-()heptane", "The marks opened at character 3 do not end with the name of a substituent (…yl).",
     "Les marques ouvertes au caractère 3 ne finissent pas par un nom de substituant (…yl)."},
    {"marks_around_multiplied_prefix", "(dimethyl)cyclohexane",
     "The marks opened at character 1 do not end with the name of a substituent (…yl).",
     "Les marques ouvertes au caractère 1 ne finissent pas par un nom de substituant (…yl)."},
    {"parent_inside_marks", "4-(hexane)heptane",
     "\"hexane\" at character 4 names a parent inside marks; a prefix ends in -yl.",
     "« hexane » au caractère 4 nomme un parent entre des marques ; un préfixe finit en -yl."},
    {"multiplied_parent", "dihexane", "\"di\" at character 1 multiplies the parent name; only prefixes are multiplied.",
     "« di » au caractère 1 multiplie le nom du parent ; seuls les préfixes sont multipliés."},
    {"locant_before_parent", "2-hexane", "Locant 2 at character 1 stands before the parent name \"hexane\" with no prefix to place.",
     "Le locant 2 au caractère 1 précède le nom du parent « hexane » sans préfixe à placer."},
    {"text_after_parent", "hexane methyl", "Text follows the parent name \"hexane\", at character 8.",
     "Du texte suit le nom du parent « hexane », au caractère 8."},
    {"substituent_alone", "propyl",
     "\"propyl\" is the name of a substituent: the name needs its parent chain or ring (…ane).",
     "« propyl » est un nom de substituant : le nom a besoin de sa chaîne ou de son cycle parent (…ane)."},
    {"no_parent", "2-methyl-3-ethyl", "The name ends, at character 17, without its parent chain or ring (…ane).",
     "Le nom finit, au caractère 17, sans sa chaîne ou son cycle parent (…ane)."},
    {"locants_not_separated", "2-3-dimethylbutane",
     "Unexpected locant at character 3: locants are separated by commas, before their prefix.",
     "Locant inattendu au caractère 3 : les locants sont séparés par des virgules, devant leur préfixe."},
    {"comma_without_locant", "2,-dimethylbutane", "\",\" at character 2 is followed by no locant.",
     "« , » au caractère 2 n'est suivi d'aucun locant."},
    {"two_multipliers", "2,2-di-tri-methylbutane", "\"tri\" at character 8 follows another multiplying prefix.",
     "« tri » au caractère 8 suit un autre préfixe multiplicatif."},
    {"a_million_carbons", Quadrupled(10), "The name builds more than 1,000,000 carbons: at most 1,000,000 are read.",
     "Le nom construit plus de 1 000 000 carbones : au plus 1 000 000 sont lus."},
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, SaysWhyAndWhere)
{
    const Refusal& refusal = GetParam();
    const ParsedName parsed = ParseName(refusal.typed);
    EXPECT_FALSE(parsed.read);
    EXPECT_TRUE(parsed.bonds.empty());
    EXPECT_EQ(parsed.english, refusal.english);
    EXPECT_EQ(parsed.french, refusal.french);
}

INSTANTIATE_TEST_SUITE_P(Names, Refused, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

// The skeleton as the name numbers it, bond by bond.
struct Numbering {
    const char* name;
    const char* typed;
    std::uint32_t carbons;
    const char* bonds;
};

const Numbering kNumberings[] = {
    {"methane", "methane", 1, ""},
    {"chain_then_substituents_by_locant", "3-ethyl-2-methylhexane", 9, "1-2 2-3 3-4 4-5 5-6 2-7 3-8 8-9"},
    {"by_locant_not_by_citation", "2-methyl-3-ethylhexane", 9, "1-2 2-3 3-4 4-5 5-6 2-7 3-8 8-9"},
    {"the_name_s_own_numbering", "4-methylpentane", 6, "1-2 2-3 3-4 4-5 4-6"},
    {"same_locant_in_order_of_citation", "1-ethyl-1-methylcyclohexane", 9, "1-2 2-3 3-4 4-5 5-6 6-1 1-7 7-8 1-9"},
    {"substituent_in_its_own_numbering", "4-(propan-2-yl)heptane", 10, "1-2 2-3 3-4 4-5 5-6 6-7 4-9 8-9 9-10"},
    {"substituent_whole_before_the_next", "2-methyl-4-(1-methylethyl)-5-ethylheptane", 13,
     "1-2 2-3 3-4 4-5 5-6 6-7 2-8 4-9 9-10 9-11 5-12 12-13"},
    {"bis", "7,7-bis(2-methylpropyl)tridecane", 21,
     "1-2 2-3 3-4 4-5 5-6 6-7 7-8 8-9 9-10 10-11 11-12 12-13 7-14 14-15 15-16 15-17 7-18 18-19 19-20 19-21"},
    {"retained_prefix", "tert-butylcyclopropane", 7, "1-2 2-3 3-1 1-5 4-5 5-6 5-7"},
    {"retained_alkane", "isobutane", 4, "1-2 2-3 2-4"},
    {"ring_on_a_chain", "cyclopropylmethane", 4, "1-2 2-3 3-4 4-2"},
    {"locants_placed_where_left_out", "trimethylbutane", 7, "1-2 2-3 3-4 2-5 2-6 3-7"},
};

class Numbered : public testing::TestWithParam<Numbering> {};

TEST_P(Numbered, AsTheNameReads)
{
    const Numbering& row = GetParam();
    const ParsedName parsed = ParseName(row.typed);
    ASSERT_TRUE(parsed.read) << parsed.english;
    EXPECT_EQ(parsed.carbons, row.carbons);
    std::string bonds;
    for (const auto& [a, b] : parsed.bonds)
        bonds += (bonds.empty() ? "" : " ") + std::to_string(a) + "-" + std::to_string(b);
    EXPECT_EQ(bonds, row.bonds);
}

INSTANTIATE_TEST_SUITE_P(Names, Numbered, testing::ValuesIn(kNumberings),
                         [](const testing::TestParamInfo<Numbering>& row) { return std::string(row.param.name); });

// Long names read whole: marks nested tens of thousands deep, and a chain
// with a prefix on every carbon it can bear.
TEST(LongNames, MarksNestedDeepReadWithoutRecursion)
{
    const int depth = 30000;
    std::string inner = "methyl";
    std::string name;
    for (int k = 0; k < depth; ++k)
        name += "2-(";
    name += inner;
    for (int k = 0; k < depth; ++k)
        name += ")propyl";
    name = "4-(" + name + ")heptane";
    const ParsedName parsed = ParseName(name);
    ASSERT_TRUE(parsed.read) << parsed.english;
    EXPECT_EQ(parsed.carbons, 7u + 3u * depth + 1u);
    EXPECT_EQ(parsed.bonds.size(), parsed.carbons - 1);
}

TEST(LongNames, APrefixCitedOnEveryInnerCarbonOfTheLongestChain)
{
    // 2-methyl-3-methyl-…-9998-methylnonanonacontanonactanonaliane: over 100,000 characters.
    const std::uint32_t n = 9999;
    std::string name;
    for (std::uint32_t k = 2; k < n; ++k)
        name += (name.empty() ? "" : "-") + std::to_string(k) + "-methyl";
    name += "nonanonacontanonactanonaliane";
    ASSERT_GT(name.size(), 100000u);
    const ParsedName parsed = ParseName(name);
    ASSERT_TRUE(parsed.read) << parsed.english;
    EXPECT_EQ(parsed.carbons, 2 * n - 2);
    EXPECT_EQ(parsed.bonds[n - 1], std::make_pair(2u, n + 1));
    EXPECT_EQ(parsed.bonds.back(), std::make_pair(n - 1, 2 * n - 2));
}

}  // namespace
