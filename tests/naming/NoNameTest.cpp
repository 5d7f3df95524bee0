// Each reason a skeleton has no name, and the remark on a carbon count that
// differs from the one the bonds name.
#include "Skeletons.h"
#include "naming/Namer.h"

#include <gtest/gtest.h>

namespace {

using naming_test::Bonds;

Bonds ChainBonds(std::uint32_t n, bool closed)
{
    Bonds bonds = naming_test::Chain(n).bonds;
    if (closed)
        bonds.emplace_back(n, 1);
    return bonds;
}

// A ring of n carbons, every one with two methyls.
Bonds FullyMethylatedRing(std::uint32_t n)
{
    Bonds bonds = ChainBonds(n, true);
    for (std::uint32_t i = 1; i <= n; ++i) {
        bonds.emplace_back(i, n + 2 * i - 1);
        bonds.emplace_back(i, n + 2 * i);
    }
    return bonds;
}

struct NoNameCase {
    const char* name;
    Bonds bonds;
    const char* english;
    const char* french;
};

std::vector<NoNameCase> Cases()
{
    Bonds ringWithLongArm = ChainBonds(3, true);
    ringWithLongArm.emplace_back(1, 4);
    for (std::uint32_t i = 4; i < 4 + 9999; ++i)
        ringWithLongArm.emplace_back(i, i + 1);
    return {
        {"empty", {}, "The skeleton is empty: there is no bond.", "Le squelette est vide : il n'a aucune liaison."},
        {"bonded_to_itself", {{1, 2}, {7, 7}}, "Carbon 7 is bonded to itself.", "Le carbone 7 est lié à lui-même."},
        {"bond_given_twice", {{1, 2}, {2, 3}, {3, 2}},
         "The bond 3-2 is given twice (multiple bonds are not named).",
         "La liaison 3-2 est donnée deux fois (les liaisons multiples ne sont pas nommées)."},
        {"five_bonds", {{9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}}, "Carbon 9 has more than four bonds.",
         "Le carbone 9 a plus de quatre liaisons."},
        {"several_pieces", {{1, 2}, {3, 4}, {5, 6}},
         "The skeleton is in 3 pieces: only one connected skeleton has a name.",
         "Le squelette est en 3 morceaux : seul un squelette d'un seul tenant a un nom."},
        {"two_rings", {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 5}, {5, 3}},
         "The skeleton has 2 rings: only acyclic and monocyclic skeletons are named.",
         "Le squelette a 2 cycles : seuls les squelettes sans cycle ou à un seul cycle sont nommés."},
        {"chain_past_9999", ChainBonds(10000, false),
         "The longest chain has 10000 carbons: IUPAC numerical terms stop at 9,999.",
         "La chaîne la plus longue a 10000 carbones : les termes numériques de l'UICPA s'arrêtent à 9 999."},
        {"ring_past_9999", ChainBonds(10000, true),
         "The ring has 10000 carbons: IUPAC numerical terms stop at 9,999.",
         "Le cycle a 10000 carbones : les termes numériques de l'UICPA s'arrêtent à 9 999."},
        {"substituent_past_9999", ringWithLongArm,
         "A substituent's chain has 10000 carbons: IUPAC numerical terms stop at 9,999.",
         "La chaîne d'un substituant a 10000 carbones : les termes numériques de l'UICPA s'arrêtent à 9 999."},
        {"prefix_repeated_past_9999", FullyMethylatedRing(5000),
         "The prefix methyl would be repeated 10000 times: IUPAC multiplying prefixes stop at 9,999.",
         "Le préfixe méthyl serait répété 10000 fois : les préfixes multiplicatifs de l'UICPA s'arrêtent à 9 999."},
    };
}

class NoName : public testing::TestWithParam<NoNameCase> {};

TEST_P(NoName, SaysWhyInBothLanguages)
{
    const NoNameCase& c = GetParam();
    const SkeletonName result = NameSkeleton(c.bonds, 0);
    EXPECT_FALSE(result.named);
    EXPECT_EQ(result.english.name, "");
    EXPECT_EQ(result.french.name, "");
    EXPECT_EQ(result.english.reasons, std::vector<std::string>{c.english});
    EXPECT_EQ(result.french.reasons, std::vector<std::string>{c.french});
}

INSTANTIATE_TEST_SUITE_P(Reasons, NoName, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<NoNameCase>& row) { return std::string(row.param.name); });

TEST(NoName, ListsEveryCarbonWithTooManyBonds)
{
    const Bonds bonds = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {6, 7}, {6, 8}, {6, 9}, {6, 10}};
    const SkeletonName result = NameSkeleton(bonds, 10);
    EXPECT_EQ(result.english.reasons, std::vector<std::string>{"Carbons 1, 6 have more than four bonds."});
    EXPECT_EQ(result.french.reasons, std::vector<std::string>{"Les carbones 1, 6 ont plus de quatre liaisons."});
}

// Past the first ten, the carbons with too many bonds are counted, not
// listed: the count can never be read as one more carbon's number.
TEST(NoName, CountsTheCarbonsWithTooManyBondsLeftUnlisted)
{
    const struct {
        std::uint32_t crowded;
        const char* english;
        const char* french;
    } rows[] = {
        {10, "Carbons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 have more than four bonds.",
         "Les carbones 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ont plus de quatre liaisons."},
        {11, "Carbons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 1 other have more than four bonds.",
         "Les carbones 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 et 1 autre ont plus de quatre liaisons."},
        {12, "Carbons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 others have more than four bonds.",
         "Les carbones 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 et 2 autres ont plus de quatre liaisons."},
        {1010, "Carbons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 1,000 others have more than four bonds.",
         "Les carbones 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 et 1 000 autres ont plus de quatre liaisons."},
        {62807, "Carbons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 62,797 others have more than four bonds.",
         "Les carbones 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 et 62 797 autres ont plus de quatre liaisons."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.crowded);
        Bonds bonds;
        std::uint32_t leaf = row.crowded;
        for (std::uint32_t carbon = 1; carbon <= row.crowded; ++carbon)
            for (int i = 0; i < 5; ++i)
                bonds.emplace_back(carbon, ++leaf);
        const SkeletonName result = NameSkeleton(bonds, leaf);
        EXPECT_EQ(result.english.reasons, std::vector<std::string>{row.english});
        EXPECT_EQ(result.french.reasons, std::vector<std::string>{row.french});
    }
}

TEST(CarbonCount, IsRemarkedOnlyWhenItDiffers)
{
    const Bonds bonds = {{10, 20}, {20, 30}};
    const SkeletonName same = NameSkeleton(bonds, 3);
    EXPECT_TRUE(same.named);
    EXPECT_TRUE(same.english.remarks.empty());
    EXPECT_TRUE(same.french.remarks.empty());
    const SkeletonName other = NameSkeleton(bonds, 5);
    EXPECT_EQ(other.english.name, "propane");
    EXPECT_EQ(other.english.remarks, std::vector<std::string>{"Nc is 5 but the bonds name 3 carbons."});
    EXPECT_EQ(other.french.remarks, std::vector<std::string>{"Nc vaut 5 mais les liaisons nomment 3 carbones."});
    const SkeletonName broken = NameSkeleton(Bonds{{4, 4}}, 2);
    EXPECT_EQ(broken.english.remarks, std::vector<std::string>{"Nc is 2 but the bonds name 1 carbon."});
}

}  // namespace
