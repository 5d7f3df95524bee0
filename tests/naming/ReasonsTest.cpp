// The reasons beside a name: the chain in the user's numbers from C1, and the
// rule that chose the chain and its numbering, with the figures compared.
#include "Skeletons.h"
#include "naming/Namer.h"

#include <gtest/gtest.h>

namespace {

using naming_test::Bonds;

// The skeleton of a SMILES with its carbons renumbered as scattered labels,
// to show the reasons speak in the user's numbers.
Bonds Relabelled(const char* smiles)
{
    Bonds bonds = naming_test::FromSmiles(smiles).bonds;
    for (auto& [a, b] : bonds) {
        a = a * 100 + 7;
        b = b * 100 + 7;
    }
    return bonds;
}

struct ReasonCase {
    const char* name;
    const char* smiles;
    std::vector<std::string> english;
    std::vector<std::string> french;
};

std::vector<ReasonCase> Cases()
{
    return {
        {"lowest_locant_set", "CC(C)CC(C)C(C)C",
         {"Principal chain (C1 to C6): carbons 807, 707, 507, 407, 207, 107.", "C1 is carbon 807.",
          "Longest chain: 6 carbons.", "Other chains of 6 carbons give the same name.",
          "Numbering: the lowest locants: {2,3,5} lower than {2,4,5} (from the other end)."},
         {"Chaîne principale (de C1 à C6) : carbones 807, 707, 507, 407, 207, 107.", "C1 est le carbone 807.",
          "Chaîne la plus longue : 6 carbones.", "D'autres chaînes de 6 carbones donnent le même nom.",
          "Numérotation : les locants les plus bas : {2,3,5} plus bas que {2,4,5} (depuis l'autre bout)."}},
        {"most_substituents", "CCCC(CC)C(C)C",
         {"Principal chain (C1 to C6): carbons 807, 707, 407, 307, 207, 107.", "C1 is carbon 807.",
          "Longest chain: 6 carbons.", "Among the chains of 6 carbons, the most substituents: 2 against 1.",
          "Other chains of 6 carbons give the same name.",
          "Numbering: the lowest locants: {2,3} lower than {4,5} (from the other end)."},
         {"Chaîne principale (de C1 à C6) : carbones 807, 707, 407, 307, 207, 107.", "C1 est le carbone 807.",
          "Chaîne la plus longue : 6 carbones.", "Parmi les chaînes de 6 carbones, le plus de substituants : 2 contre 1.",
          "D'autres chaînes de 6 carbones donnent le même nom.",
          "Numérotation : les locants les plus bas : {2,3} plus bas que {4,5} (depuis l'autre bout)."}},
        // A carbon with two methyls gives two locants: {2,2,4}, not {2,4}.
        {"two_methyls_two_locants", "CC(C)CC(C)(C)C",
         {"Principal chain (C1 to C5): carbons 607, 507, 407, 207, 107.", "C1 is carbon 607.",
          "Longest chain: 5 carbons.", "Other chains of 5 carbons give the same name.",
          "Numbering: the lowest locants: {2,2,4} lower than {2,4,4} (from the other end)."},
         {"Chaîne principale (de C1 à C5) : carbones 607, 507, 407, 207, 107.", "C1 est le carbone 607.",
          "Chaîne la plus longue : 5 carbones.", "D'autres chaînes de 5 carbones donnent le même nom.",
          "Numérotation : les locants les plus bas : {2,2,4} plus bas que {2,4,4} (depuis l'autre bout)."}},
        {"order_of_citation", "CCC(C)CC(CC)CC",
         {"Principal chain (C1 to C7): carbons 807, 707, 607, 507, 307, 207, 107.", "C1 is carbon 807.",
          "Longest chain: 7 carbons.", "Other chains of 7 carbons give the same name.",
          "Numbering: with the same locants {3,5}, the lowest locants in order of citation: 3,5 lower than 5,3 (from the other end)."},
         {"Chaîne principale (de C1 à C7) : carbones 807, 707, 607, 507, 307, 207, 107.", "C1 est le carbone 807.",
          "Chaîne la plus longue : 7 carbones.", "D'autres chaînes de 7 carbones donnent le même nom.",
          "Numérotation : à locants égaux {3,5}, les locants les plus bas dans l'ordre de citation : 3,5 plus bas que 5,3 (depuis l'autre bout)."}},
        {"only_chain", "CCCC",
         {"Principal chain (C1 to C4): carbons 107, 207, 307, 407.", "C1 is carbon 107.",
          "Longest chain: 4 carbons, the only one of that length.", "Both directions of numbering give the same name."},
         {"Chaîne principale (de C1 à C4) : carbones 107, 207, 307, 407.", "C1 est le carbone 107.",
          "Chaîne la plus longue : 4 carbones, la seule de cette longueur.",
          "Les deux sens de numérotation donnent le même nom."}},
        {"ring", "CC1CCC(C)C1(C)C",
         {"Principal ring (C1 to C5): carbons 707, 207, 307, 407, 507.", "C1 is carbon 707.",
          "The ring of 5 carbons is the parent: in the 2013 recommendations a ring is senior to any chain.",
          "Numbering: the lowest locants: {1,1,2,5} lower than {1,2,2,3} (best other numbering).",
          "Other numberings give the same name."},
         {"Cycle principal (de C1 à C5) : carbones 707, 207, 307, 407, 507.", "C1 est le carbone 707.",
          "Le cycle de 5 carbones est le parent : dans les recommandations de 2013, un cycle prime sur toute chaîne.",
          "Numérotation : les locants les plus bas : {1,1,2,5} plus bas que {1,2,2,3} (meilleure autre numérotation).",
          "D'autres numérotations donnent le même nom."}},
    };
}

class Reasons : public testing::TestWithParam<ReasonCase> {};

TEST_P(Reasons, NameTheChainAndTheDecidingRule)
{
    const ReasonCase& c = GetParam();
    const SkeletonName result = NameSkeleton(Relabelled(c.smiles), 0);
    ASSERT_TRUE(result.named);
    EXPECT_EQ(result.english.reasons, c.english);
    EXPECT_EQ(result.french.reasons, c.french);
}

INSTANTIATE_TEST_SUITE_P(Rules, Reasons, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReasonCase>& row) { return std::string(row.param.name); });

}  // namespace
