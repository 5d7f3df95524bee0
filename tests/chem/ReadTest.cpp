// The readers, a row a molecule: each format from a small file written for
// the purpose (or a SMILES given inline), the skeleton taken, what was
// dropped, and which record of how many.
#include "ChemTest.h"
#include "tests/NamedRows.h"

#include <vector>

namespace chem {
namespace {

struct ReadRow {
    const char* name;
    const char* file;    // in tests/data/chem, or nullptr for `text`
    const char* text;
    Format format;
    std::int64_t record;
    Skeleton skeleton;
    ReadReport report;   // record and records as expected too
};

void PrintTo(const ReadRow& row, std::ostream* out)
{
    *out << row.name;
}

const ReadRow kReadRows[] = {
    {"smiles_ethanol", nullptr, "CCO", Format::Smiles, 1, {2, {{1, 2}}}, {0, 1, 0, 1, 1, false}},
    {"smiles_aromatic_toluene", nullptr, "Cc1ccccc1", Format::Smiles, 1,
     {7, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 2}}}, {0, 0, 6, 1, 1, false}},
    {"smiles_kekule_benzene_counts_its_double_bonds", nullptr, "C1=CC=CC=C1", Format::Smiles, 1,
     {6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}}, {0, 0, 3, 1, 1, false}},
    {"smiles_hydrogens_given_as_atoms", nullptr, "[H]C([H])([H])C=O", Format::Smiles, 1, {2, {{1, 2}}},
     {3, 1, 0, 1, 1, false}},
    {"smiles_triple_bond_and_chlorine", nullptr, "ClC#CC", Format::Smiles, 1, {3, {{1, 2}, {2, 3}}},
     {0, 1, 1, 1, 1, false}},
    {"smiles_numbered_by_maps", nullptr, "[CH3:3][CH2:1][CH3:2]", Format::Smiles, 1, {3, {{3, 1}, {1, 2}}},
     {0, 0, 0, 1, 1, true}},
    {"smiles_maps_with_a_gap_give_the_largest_as_count", nullptr, "[CH3:5][CH3:2]", Format::Smiles, 1, {5, {{5, 2}}},
     {0, 0, 0, 1, 1, true}},
    {"smiles_maps_repeated_number_in_order", nullptr, "[CH3:1][CH2:1][CH3:2]", Format::Smiles, 1, {3, {{1, 2}, {2, 3}}},
     {0, 0, 0, 1, 1, false}},
    {"smiles_maps_on_some_carbons_number_in_order", nullptr, "[CH3:7]CC", Format::Smiles, 1, {3, {{1, 2}, {2, 3}}},
     {0, 0, 0, 1, 1, false}},
    {"smiles_map_on_the_oxygen_alone_numbers_in_order", nullptr, "CC[OH:1]", Format::Smiles, 1, {2, {{1, 2}}},
     {0, 1, 0, 1, 1, false}},
    {"smiles_two_pieces", nullptr, "CC.C[Na]", Format::Smiles, 1, {3, {{1, 2}}}, {0, 1, 0, 1, 1, false}},
    {"smiles_file_first_line", "lines.smi", nullptr, Format::Smiles, 1, {2, {{1, 2}}}, {0, 1, 0, 1, 3, false}},
    {"smiles_file_line_after_a_blank_with_tab_and_crlf", "lines.smi", nullptr, Format::Smiles, 2,
     {6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}}, {0, 0, 3, 2, 3, false}},
    {"smiles_file_nitro_group", "lines.smi", nullptr, Format::Smiles, 3, {4, {{1, 2}, {2, 3}, {2, 4}}},
     {0, 3, 0, 3, 3, false}},
    {"mol_v2000", "chloropropene.mol", nullptr, Format::MolBlock, 1, {3, {{1, 2}, {2, 3}}}, {0, 1, 1, 1, 1, false}},
    {"mol_v3000_hydrogen_first", "cyclohexanol-v3000.mol", nullptr, Format::MolBlock, 1,
     {6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}}, {1, 1, 0, 1, 1, false}},
    {"mol_numbered_by_maps", "numbered-isobutane.mol", nullptr, Format::MolBlock, 1, {4, {{4, 2}, {2, 1}, {2, 3}}},
     {0, 0, 0, 1, 1, true}},
    {"sdf_first_record_one_carbon", "three.sdf", nullptr, Format::Sdf, 1, {1, {}}, {0, 0, 0, 1, 3, false}},
    {"sdf_second_record", "three.sdf", nullptr, Format::Sdf, 2, {2, {{1, 2}}}, {0, 2, 0, 2, 3, false}},
    {"sdf_last_record_kekule", "three.sdf", nullptr, Format::Sdf, 3,
     {6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}}, {0, 0, 3, 3, 3, false}},
    {"cdxml_first_fragment", "two-fragments.cdxml", nullptr, Format::Cdxml, 1, {3, {{1, 2}, {2, 3}}},
     {0, 1, 1, 1, 2, false}},
    {"cdxml_second_fragment", "two-fragments.cdxml", nullptr, Format::Cdxml, 2, {3, {{1, 2}, {2, 3}}},
     {0, 0, 1, 2, 2, false}},
    {"mol2_first_molecule", "ethanol-ethene.mol2", nullptr, Format::Mol2, 1, {2, {{1, 2}}}, {6, 1, 0, 1, 2, false}},
    {"mol2_second_molecule", "ethanol-ethene.mol2", nullptr, Format::Mol2, 2, {2, {{1, 2}}}, {4, 0, 1, 2, 2, false}},
    {"pdb_with_its_hydrogens", "acetone.pdb", nullptr, Format::Pdb, 1, {3, {{1, 2}, {2, 3}}}, {6, 1, 0, 1, 1, false}},
};

class ReadTest : public testing::TestWithParam<ReadRow> {};

TEST_P(ReadTest, TakesTheCarbonSkeletonAndSaysWhatItDropped)
{
    const ReadRow& row = GetParam();
    const std::string content = row.file ? DataFile(row.file) : row.text;
    const ReadResult result = ReadMolecule(content, row.format, row.record);
    ASSERT_TRUE(result.read) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.skeleton, row.skeleton);
    EXPECT_EQ(result.report.hydrogens, row.report.hydrogens);
    EXPECT_EQ(result.report.otherAtoms, row.report.otherAtoms);
    EXPECT_EQ(result.report.multipleBonds, row.report.multipleBonds);
    EXPECT_EQ(result.report.record, row.report.record);
    EXPECT_EQ(result.report.records, row.report.records);
    EXPECT_EQ(result.report.numberedByMaps, row.report.numberedByMaps);
    EXPECT_EQ(CountRecords(content, row.format), row.report.records);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadTest, testing::ValuesIn(kReadRows), RowName<ReadRow>);

// What CountRecords says a content holds, without reading a molecule, and
// that every record it counts is one the reader takes and the next is not.
struct CountRow {
    const char* name;
    const char* file;
    const char* text;
    Format format;
    std::int64_t records;
};

void PrintTo(const CountRow& row, std::ostream* out)
{
    *out << row.name;
}

constexpr const char* kMethane = "\n  test\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                 "    0.0000    0.0000    0.0000 C   0  0\nM  END\n";

const std::string kTwoUnterminated = std::string(kMethane) + "$$$$\n" + kMethane;
const std::string kBlankRecords = std::string("\n$$$$\n") + kMethane + "$$$$\n  \n$$$$\n" + kMethane + "$$$$\n\n";
// The page's own fragments, as RDKit reads them: an empty one too, not one
// inside a fragment or a group.
const std::string kNestedFragments =
    "<?xml version=\"1.0\"?><!DOCTYPE CDXML><CDXML><page><fragment id=\"1\"><n id=\"2\"/><n id=\"3\" "
    "NodeType=\"Nickname\"><fragment id=\"4\"><n id=\"5\"/></fragment></n></fragment><fragment id=\"6\"/>"
    "<group><fragment id=\"7\"><n id=\"8\"/></fragment></group></page><page><fragment\nid=\"9\"><n id=\"10\"/>"
    "</fragment></page></CDXML>";

const CountRow kCountRows[] = {
    {"smiles_lines_not_blank", "lines.smi", nullptr, Format::Smiles, 3},
    {"smiles_empty", nullptr, "", Format::Smiles, 0},
    {"smiles_blank_lines_only", nullptr, "\n  \n\t\r\n", Format::Smiles, 0},
    {"mol_block", "chloropropene.mol", nullptr, Format::MolBlock, 1},
    {"sdf_records", "three.sdf", nullptr, Format::Sdf, 3},
    {"sdf_last_record_without_its_end", nullptr, kTwoUnterminated.c_str(), Format::Sdf, 2},
    {"sdf_blank_records_are_none", nullptr, kBlankRecords.c_str(), Format::Sdf, 2},
    {"cdxml_outermost_fragments", "two-fragments.cdxml", nullptr, Format::Cdxml, 2},
    {"cdxml_fragments_of_the_pages", nullptr, kNestedFragments.c_str(), Format::Cdxml, 3},
    {"mol2_molecules", "ethanol-ethene.mol2", nullptr, Format::Mol2, 2},
    {"pdb_entry", "acetone.pdb", nullptr, Format::Pdb, 1},
};

class CountTest : public testing::TestWithParam<CountRow> {};

TEST_P(CountTest, CountsTheMoleculesTheContentHolds)
{
    const CountRow& row = GetParam();
    const std::string content = row.file ? DataFile(row.file) : row.text;
    EXPECT_EQ(CountRecords(content, row.format), row.records);
}

INSTANTIATE_TEST_SUITE_P(Rows, CountTest, testing::ValuesIn(kCountRows), RowName<CountRow>);

struct FileRow {
    const char* file;
    Format format;
};

TEST(CountTest, EveryRecordCountedInTheDataFilesIsReadAndNoMore)
{
    const FileRow files[] = {{"lines.smi", Format::Smiles},           {"chloropropene.mol", Format::MolBlock},
                             {"cyclohexanol-v3000.mol", Format::MolBlock}, {"three.sdf", Format::Sdf},
                             {"two-fragments.cdxml", Format::Cdxml},   {"ethanol-ethene.mol2", Format::Mol2},
                             {"acetone.pdb", Format::Pdb}};
    for (const auto& [file, format] : files) {
        const std::string content = DataFile(file);
        const std::int64_t records = CountRecords(content, format);
        for (std::int64_t record = 1; record <= records; ++record)
            EXPECT_TRUE(ReadMolecule(content, format, record).read) << file << " record " << record;
        EXPECT_FALSE(ReadMolecule(content, format, records + 1).read) << file;
    }
}

}  // namespace
}  // namespace chem
