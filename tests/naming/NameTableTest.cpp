// The sourced names of the naming rules' tables, English and French, and the
// cases that tell one rule from the next: each row is a skeleton in SMILES.
#include "Skeletons.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    const char* smiles;
    const char* english;
    const char* french;
};

const NameCase kCases[] = {
    {"alkane_1_methane", "C", "methane", "méthane"},
    {"alkane_2_ethane", "CC", "ethane", "éthane"},
    {"alkane_3_propane", "CCC", "propane", "propane"},
    {"alkane_4_butane", "CCCC", "butane", "butane"},
    {"alkane_5_pentane", "CCCCC", "pentane", "pentane"},
    {"alkane_6_heptane", "CCCCCCC", "heptane", "heptane"},
    {"alkane_7_octane", "CCCCCCCC", "octane", "octane"},
    {"alkane_8_decane", "CCCCCCCCCC", "decane", "décane"},
    {"alkane_9_icosane", "CCCCCCCCCCCCCCCCCCCC", "icosane", "icosane"},
    {"alkane_10_henicosane", "CCCCCCCCCCCCCCCCCCCCC", "henicosane", "hénicosane"},
    {"alkane_11_tricosane", "CCCCCCCCCCCCCCCCCCCCCCC", "tricosane", "tricosane"},
    {"alkane_12_hentriacontane", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", "hentriacontane", "hentriacontane"},
    {"alkane_13_tetracontane", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", "tetracontane", "tétracontane"},
    {"alkane_14_heptacontane", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", "heptacontane", "heptacontane"},
    {"alkane_15_dotriacontahectane", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", "dotriacontahectane", "dotriacontahectane"},
    {"alkane_16_2_methylpropane", "CC(C)C", "2-methylpropane", "2-méthylpropane"},
    {"alkane_17_2_methylbutane", "CCC(C)C", "2-methylbutane", "2-méthylbutane"},
    {"alkane_18_2_2_dimethylpropane", "CC(C)(C)C", "2,2-dimethylpropane", "2,2-diméthylpropane"},
    {"alkane_19_3_methylpentane", "CCC(C)CC", "3-methylpentane", "3-méthylpentane"},
    {"alkane_20_2_methylpentane", "CCCC(C)C", "2-methylpentane", "2-méthylpentane"},
    {"alkane_21_2_2_dimethylpentane", "CCCC(C)(C)C", "2,2-dimethylpentane", "2,2-diméthylpentane"},
    {"alkane_22_2_3_5_trimethylhexane", "CC(C)CC(C)C(C)C", "2,3,5-trimethylhexane", "2,3,5-triméthylhexane"},
    {"alkane_23_4_ethyl_2_methylhexane", "CCC(CC)CC(C)C", "4-ethyl-2-methylhexane", "4-éthyl-2-méthylhexane"},
    {"alkane_24_3_ethyl_5_methylheptane", "CCC(C)CC(CC)CC", "3-ethyl-5-methylheptane", "3-éthyl-5-méthylheptane"},
    {"alkane_25_3_ethyl_2_methylhexane", "CCCC(CC)C(C)C", "3-ethyl-2-methylhexane", "3-éthyl-2-méthylhexane"},
    {"alkane_26_5_butyl_8_ethyl_3_methyl_6_propyldecane", "CCCCC(CC(C)CC)C(CCC)CC(CC)CC", "5-butyl-8-ethyl-3-methyl-6-propyldecane", "5-butyl-8-éthyl-3-méthyl-6-propyldécane"},
    {"alkane_27_5_butan_2_yl_5_butylhentriacontane", "CCCCCCCCCCCCCCCCCCCCCCCCCCC(CCCC)(CCCC)C(C)CC", "5-(butan-2-yl)-5-butylhentriacontane", "5-(butan-2-yl)-5-butylhentriacontane"},
    {"alkane_28_7_2_4_dimethylpentyl_5_ethyltridecane", "CCCCCCC(CC(C)CC(C)C)CC(CC)CCCC", "7-(2,4-dimethylpentyl)-5-ethyltridecane", "7-(2,4-diméthylpentyl)-5-éthyltridécane"},
    {"alkane_29_4_ethyl_3_3_dimethylheptane", "CCCC(CC)C(C)(C)CC", "4-ethyl-3,3-dimethylheptane", "4-éthyl-3,3-diméthylheptane"},
    {"alkane_30_5_ethyl_7_3_methylhexan_2_yl_tridecane", "CCCCCCC(CC(CC)CCCC)C(C)C(C)CCC", "5-ethyl-7-(3-methylhexan-2-yl)tridecane", "5-éthyl-7-(3-méthylhexan-2-yl)tridécane"},
    {"alkane_31_2_2_4_trimethylpentane", "CC(C)CC(C)(C)C", "2,2,4-trimethylpentane", "2,2,4-triméthylpentane"},
    {"alkane_32_2_4_4_trimethylhexane", "CCC(C)(C)CC(C)C", "2,4,4-trimethylhexane", "2,4,4-triméthylhexane"},
    {"alkane_33_2_2_dimethylbutane", "CCC(C)(C)C", "2,2-dimethylbutane", "2,2-diméthylbutane"},
    {"alkane_34_2_2_4_trimethylhexane", "CCC(C)CC(C)(C)C", "2,2,4-trimethylhexane", "2,2,4-triméthylhexane"},
    {"alkane_35_4_5_diethyl_2_2_7_8_tetramethyldecane", "CCC(C)C(C)CC(CC)C(CC)CC(C)(C)C", "4,5-diethyl-2,2,7,8-tetramethyldecane", "4,5-diéthyl-2,2,7,8-tétraméthyldécane"},
    {"alkane_36_4_ethyl_3_methyl_6_propan_2_yl_nonane", "CCCC(CC(CC)C(C)CC)C(C)C", "4-ethyl-3-methyl-6-(propan-2-yl)nonane", "4-éthyl-3-méthyl-6-(propan-2-yl)nonane"},
    {"alkane_37_5_tert_butyl_2_3_dimethyl_4_propan_2_yl_nonane", "CCCCC(C(C(C)C)C(C)C(C)C)C(C)(C)C", "5-tert-butyl-2,3-dimethyl-4-(propan-2-yl)nonane", "5-tert-butyl-2,3-diméthyl-4-(propan-2-yl)nonane"},
    {"alkane_38_2_4_dimethylpentane", "CC(C)CC(C)C", "2,4-dimethylpentane", "2,4-diméthylpentane"},
    {"alkane_39_4_ethyl_2_3_5_5_tetramethyloctane", "CCCC(C)(C)C(CC)C(C)C(C)C", "4-ethyl-2,3,5,5-tetramethyloctane", "4-éthyl-2,3,5,5-tétraméthyloctane"},
    {"alkane_40_4_ethyl_2_methylheptane", "CCCC(CC)CC(C)C", "4-ethyl-2-methylheptane", "4-éthyl-2-méthylheptane"},
    {"alkane_41_5_ethyl_3_3_dimethyl_5_propylnonane", "CCCCC(CC)(CCC)CC(C)(C)CC", "5-ethyl-3,3-dimethyl-5-propylnonane", "5-éthyl-3,3-diméthyl-5-propylnonane"},
    {"alkane_42_2_2_3_3_tetramethylbutane", "CC(C)(C)C(C)(C)C", "2,2,3,3-tetramethylbutane", "2,2,3,3-tétraméthylbutane"},
    {"alkane_43_2_6_10_14_tetramethylpentadecane", "CC(C)CCCC(C)CCCC(C)CCCC(C)C", "2,6,10,14-tetramethylpentadecane", "2,6,10,14-tétraméthylpentadécane"},
    {"alkane_44_2_6_10_15_19_23_hexamethyltetracosane", "CC(C)CCCC(C)CCCC(C)CCCCC(C)CCCC(C)CCCC(C)C", "2,6,10,15,19,23-hexamethyltetracosane", "2,6,10,15,19,23-hexaméthyltétracosane"},
    {"alkane_45_2_3_3_trimethylhexane", "CCCC(C)(C)C(C)C", "2,3,3-trimethylhexane", "2,3,3-triméthylhexane"},
    {"alkane_46_5_ethyl_2_methylheptane", "CCC(CC)CCC(C)C", "5-ethyl-2-methylheptane", "5-éthyl-2-méthylheptane"},
    {"alkane_47_3_3_5_trimethyloctane", "CCCC(C)CC(C)(C)CC", "3,3,5-trimethyloctane", "3,3,5-triméthyloctane"},
    {"alkane_48_5_ethyl_3_5_dimethyloctane", "CCCC(C)(CC)CC(C)CC", "5-ethyl-3,5-dimethyloctane", "5-éthyl-3,5-diméthyloctane"},
    {"alkane_49_3_4_5_7_tetramethylnonane", "CCC(C)CC(C)C(C)C(C)CC", "3,4,5,7-tetramethylnonane", "3,4,5,7-tétraméthylnonane"},
    {"alkane_50_4_ethylheptane", "CCCC(CC)CCC", "4-ethylheptane", "4-éthylheptane"},
    {"alkane_51_2_3_8_trimethylnonane", "CC(C)CCCCC(C)C(C)C", "2,3,8-trimethylnonane", "2,3,8-triméthylnonane"},
    {"alkane_52_3_4_diethyl_5_methyloctane", "CCCC(C)C(CC)C(CC)CC", "3,4-diethyl-5-methyloctane", "3,4-diéthyl-5-méthyloctane"},
    {"alkane_53_5_butan_2_yl_nonane", "CCCCC(CCCC)C(C)CC", "5-(butan-2-yl)nonane", "5-(butan-2-yl)nonane"},
    {"alkane_54_3_ethyl_6_methyloctane", "CCC(C)CCC(CC)CC", "3-ethyl-6-methyloctane", "3-éthyl-6-méthyloctane"},
    {"alkane_55_2_3_dimethylhexane", "CCCC(C)C(C)C", "2,3-dimethylhexane", "2,3-diméthylhexane"},
    {"alkane_56_3_ethyl_2_4_dimethylhexane", "CCC(C)C(CC)C(C)C", "3-ethyl-2,4-dimethylhexane", "3-éthyl-2,4-diméthylhexane"},
    {"alkane_57_3_ethyl_2_4_6_trimethyloctane", "CCC(C)CC(C)C(CC)C(C)C", "3-ethyl-2,4,6-trimethyloctane", "3-éthyl-2,4,6-triméthyloctane"},
    {"alkane_58_4_ethyl_2_3_dimethylheptane", "CCCC(CC)C(C)C(C)C", "4-ethyl-2,3-dimethylheptane", "4-éthyl-2,3-diméthylheptane"},
    {"alkane_59_2_2_4_4_tetramethylpentane", "CC(C)(C)CC(C)(C)C", "2,2,4,4-tetramethylpentane", "2,2,4,4-tétraméthylpentane"},
    {"alkane_60_3_3_dimethylpentane", "CCC(C)(C)CC", "3,3-dimethylpentane", "3,3-diméthylpentane"},
    {"alkane_61_4_ethyl_5_methyloctane", "CCCC(C)C(CC)CCC", "4-ethyl-5-methyloctane", "4-éthyl-5-méthyloctane"},
    {"cyclo_01_cyclopropane", "C1CC1", "cyclopropane", "cyclopropane"},
    {"cyclo_02_cyclobutane", "C1CCC1", "cyclobutane", "cyclobutane"},
    {"cyclo_03_cyclopentane", "C1CCCC1", "cyclopentane", "cyclopentane"},
    {"cyclo_04_cyclohexane", "C1CCCCC1", "cyclohexane", "cyclohexane"},
    {"cyclo_05_cyclooctane", "C1CCCCCCC1", "cyclooctane", "cyclooctane"},
    {"cyclo_06_cyclotetradecane", "C1CCCCCCCCCCCCC1", "cyclotetradecane", "cyclotétradécane"},
    {"cyclo_07_methylcyclohexane", "CC1CCCCC1", "methylcyclohexane", "méthylcyclohexane"},
    {"cyclo_08_methylcyclopentane", "CC1CCCC1", "methylcyclopentane", "méthylcyclopentane"},
    {"cyclo_09_ethylcyclohexane", "CCC1CCCCC1", "ethylcyclohexane", "éthylcyclohexane"},
    {"cyclo_10_ethylcyclobutane", "CCC1CCC1", "ethylcyclobutane", "éthylcyclobutane"},
    {"cyclo_11_propylcyclopentane", "CCCC1CCCC1", "propylcyclopentane", "propylcyclopentane"},
    {"cyclo_12_decylcyclohexane", "CCCCCCCCCCC1CCCCC1", "decylcyclohexane", "décylcyclohexane"},
    {"cyclo_13_octylcyclohexane", "CCCCCCCCC1CCCCC1", "octylcyclohexane", "octylcyclohexane"},
    {"cyclo_14_butan_2_yl_cyclopropane", "CCC(C)C1CC1", "(butan-2-yl)cyclopropane", "(butan-2-yl)cyclopropane"},
    {"cyclo_15_propan_2_yl_cyclohexane", "CC(C)C1CCCCC1", "(propan-2-yl)cyclohexane", "(propan-2-yl)cyclohexane"},
    {"cyclo_16_2_methylpropyl_cyclohexane", "CC(C)CC1CCCCC1", "(2-methylpropyl)cyclohexane", "(2-méthylpropyl)cyclohexane"},
    {"cyclo_17_1_ethyl_1_methylcyclohexane", "CCC1(C)CCCCC1", "1-ethyl-1-methylcyclohexane", "1-éthyl-1-méthylcyclohexane"},
    {"cyclo_18_1_ethyl_4_methylcyclohexane", "CCC1CCC(C)CC1", "1-ethyl-4-methylcyclohexane", "1-éthyl-4-méthylcyclohexane"},
    {"cyclo_19_1_ethyl_2_methylcyclohexane", "CCC1CCCCC1C", "1-ethyl-2-methylcyclohexane", "1-éthyl-2-méthylcyclohexane"},
    {"cyclo_20_1_ethyl_3_methylcycloheptane", "CCC1CCCCC(C)C1", "1-ethyl-3-methylcycloheptane", "1-éthyl-3-méthylcycloheptane"},
    {"cyclo_21_1_ethyl_1_3_dimethylcyclopentane", "CCC1(C)CCC(C)C1", "1-ethyl-1,3-dimethylcyclopentane", "1-éthyl-1,3-diméthylcyclopentane"},
    {"cyclo_22_1_ethyl_3_propan_2_yl_cyclopentane", "CCC1CCC(C(C)C)C1", "1-ethyl-3-(propan-2-yl)cyclopentane", "1-éthyl-3-(propan-2-yl)cyclopentane"},
    {"cyclo_23_1_1_3_trimethylcyclohexane", "CC1CCCC(C)(C)C1", "1,1,3-trimethylcyclohexane", "1,1,3-triméthylcyclohexane"},
    {"cyclo_24_1_1_2_5_tetramethylcyclopentane", "CC1CCC(C)C1(C)C", "1,1,2,5-tetramethylcyclopentane", "1,1,2,5-tétraméthylcyclopentane"},
    {"cyclo_25_1_2_dimethylcyclohexane", "CC1CCCCC1C", "1,2-dimethylcyclohexane", "1,2-diméthylcyclohexane"},
    {"cyclo_26_1_2_4_trimethylcyclopentane", "CC1CC(C)C(C)C1", "1,2,4-trimethylcyclopentane", "1,2,4-triméthylcyclopentane"},
    {"cyclo_27_1_4_di_propan_2_yl_cyclohexane", "CC(C)C1CCC(C(C)C)CC1", "1,4-di(propan-2-yl)cyclohexane", "1,4-di(propan-2-yl)cyclohexane"},
    {"cyclo_28_1_3_5_tri_decyl_cyclohexane", "CCCCCCCCCCC1CC(CCCCCCCCCC)CC(CCCCCCCCCC)C1", "1,3,5-tri(decyl)cyclohexane", "1,3,5-tri(décyl)cyclohexane"},
    {"cyclo_29_1_2_methylpentan_2_yl_1_3_methylpentan_3_yl_cyclopentane", "CCCC(C)(C)C1(C(C)(CC)CC)CCCC1", "1-(2-methylpentan-2-yl)-1-(3-methylpentan-3-yl)cyclopentane", "1-(2-méthylpentan-2-yl)-1-(3-méthylpentan-3-yl)cyclopentane"},
    {"cyclo_30_1_2_methylpentan_3_yl_1_3_methylpentan_2_yl_cyclopentane", "CCC(C)C(C)C1(C(CC)C(C)C)CCCC1", "1-(2-methylpentan-3-yl)-1-(3-methylpentan-2-yl)cyclopentane", "1-(2-méthylpentan-3-yl)-1-(3-méthylpentan-2-yl)cyclopentane"},
    {"cyclo_31_1_methyl_4_propan_2_yl_cyclohexane", "CC1CCC(C(C)C)CC1", "1-methyl-4-(propan-2-yl)cyclohexane", "1-méthyl-4-(propan-2-yl)cyclohexane"},
    {"cyclo_32_4_ethyl_1_7_dimethylcyclodecane", "CCC1CCC(C)CCCC(C)CC1", "4-ethyl-1,7-dimethylcyclodecane", "4-éthyl-1,7-diméthylcyclodécane"},
    {"cyclo_33_1_heptyl_2_hexylcyclopentane", "CCCCCCCC1CCCC1CCCCCC", "1-heptyl-2-hexylcyclopentane", "1-heptyl-2-hexylcyclopentane"},
    {"cyclo_34_hexamethylcyclopropane", "CC1(C)C(C)(C)C1(C)C", "hexamethylcyclopropane", "hexaméthylcyclopropane"},
    {"tie_3_ethyl_2_4_dimethylpentane", "CCC(C(C)C)C(C)C", "3-ethyl-2,4-dimethylpentane", "3-éthyl-2,4-diméthylpentane"},
    {"tie_3_ethyl_2_2_4_4_tetramethylpentane", "CCC(C(C)(C)C)C(C)(C)C", "3-ethyl-2,2,4,4-tetramethylpentane", "3-éthyl-2,2,4,4-tétraméthylpentane"},
    {"tie_2_6_dimethyl_4_4_dipropylheptane", "CCCC(CCC)(CC(C)C)CC(C)C", "2,6-dimethyl-4,4-dipropylheptane", "2,6-diméthyl-4,4-dipropylheptane"},
    {"tie_4_4_di_propan_2_yl_heptane", "CCCC(CCC)(C(C)C)C(C)C", "4,4-di(propan-2-yl)heptane", "4,4-di(propan-2-yl)heptane"},
    {"tie_4_4_di_tert_butylheptane", "CCCC(CCC)(C(C)(C)C)C(C)(C)C", "4,4-di-tert-butylheptane", "4,4-di-tert-butylheptane"},
    {"tie_11_11_di_decyl_henicosane", "CCCCCCCCCCC(CCCCCCCCCC)(CCCCCCCCCC)CCCCCCCCCC", "11,11-di(decyl)henicosane", "11,11-di(décyl)hénicosane"},
    {"tie_3_ethyl_4_methylhexane", "CCC(C)C(CC)CC", "3-ethyl-4-methylhexane", "3-éthyl-4-méthylhexane"},
    // Length before the number of substituents: one prefix on seven carbons,
    // not three on six.
    {"rule_length_before_count", "CCCC(CCC)C(C)C", "4-(propan-2-yl)heptane", "4-(propan-2-yl)heptane"},
    // A carbon with two methyls gives two locants: {2,2,5,6} is lower than
    // {2,3,6,6}, though counted once {2,5,6} would not be.
    {"rule_two_methyls_two_locants", "CC(C)(C)CCC(C)C(C)C", "2,2,5,6-tetramethylheptane",
     "2,2,5,6-tétraméthylheptane"},
    // A ring is senior to a longer chain.
    {"rule_ring_before_chain", "CCCCCCCCCCCCC1CC1", "dodecylcyclopropane", "dodécylcyclopropane"},
    // The substituent's own chain holds its free valence, and its prefixes
    // nest their enclosing marks: ( inside [.
    {"rule_substituent_chain", "CCCCCCCCCCCCCCCCC(CCCCCCCCCCCCCCCC)C(CC)C(C)C(C)C",
     "17-(4,5-dimethylhexan-3-yl)tritriacontane", "17-(4,5-diméthylhexan-3-yl)tritriacontane"},
    {"rule_nested_marks", "CCCCCCCCCCCCC(CCCCCCCCCCCC)C(CCCCC)C(CCC)C(C)C",
     "13-[4-(propan-2-yl)decan-5-yl]pentacosane", "13-[4-(propan-2-yl)décan-5-yl]pentacosane"},
    // Two equal compound prefixes: bis, and their own locants.
    {"rule_bis", "CCCCCCC(CC(C)C)(CC(C)C)CCCCCC", "7,7-bis(2-methylpropyl)tridecane",
     "7,7-bis(2-méthylpropyl)tridécane"},
};

class NameTable : public testing::TestWithParam<NameCase> {};

TEST_P(NameTable, GivesThePreferredNameInBothLanguages)
{
    const NameCase& c = GetParam();
    const naming_test::Names names = naming_test::NameOf(naming_test::FromSmiles(c.smiles));
    EXPECT_EQ(names.english, c.english);
    EXPECT_EQ(names.french, c.french);
}

INSTANTIATE_TEST_SUITE_P(Rules, NameTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NameCase>& row) { return std::string(row.param.name); });

}  // namespace
