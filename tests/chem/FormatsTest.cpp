// The format of a file by its name, and of what was pasted by its content.
#include "ChemTest.h"
#include "tests/NamedRows.h"

namespace chem {
namespace {

struct NameRow {
    const char* name;
    const char* fileName;
    std::optional<Format> read;
    std::optional<WriteFormat> written;
};

void PrintTo(const NameRow& row, std::ostream* out)
{
    *out << row.name;
}

const NameRow kNameRows[] = {
    {"smi", "a.smi", Format::Smiles, WriteFormat::Smiles},
    {"smiles_upper_case", "DIR/A.SMILES", Format::Smiles, WriteFormat::Smiles},
    {"txt_read_as_smiles_not_written", "notes.txt", Format::Smiles, std::nullopt},
    {"mol", "x.mol", Format::MolBlock, WriteFormat::MolBlock},
    {"mdl_read_not_written", "x.MDL", Format::MolBlock, std::nullopt},
    {"sdf", "records.sdf", Format::Sdf, WriteFormat::Sdf},
    {"sd", "records.Sd", Format::Sdf, WriteFormat::Sdf},
    {"cdxml_read_not_written", "drawing.cdxml", Format::Cdxml, std::nullopt},
    {"mol2_read_not_written", "docked.mol2", Format::Mol2, std::nullopt},
    {"pdb_read_not_written", "1abc.pdb", Format::Pdb, std::nullopt},
    {"ent_read_not_written", "pdb1abc.ent", Format::Pdb, std::nullopt},
    {"cml_written_not_read", "out.cml", std::nullopt, WriteFormat::Cml},
    {"last_extension_counts", "x.mol.txt", Format::Smiles, std::nullopt},
    {"dot_in_a_folder_is_no_extension", "/home/a.mol/molecule", std::nullopt, std::nullopt},
    {"hidden_file_without_extension", "/home/.mol", std::nullopt, std::nullopt},
    {"no_extension", "molecule", std::nullopt, std::nullopt},
    {"unknown_extension", "molecule.xyz", std::nullopt, std::nullopt},
    {"empty_extension", "molecule.", std::nullopt, std::nullopt},
};

class FormatOfNameTest : public testing::TestWithParam<NameRow> {};

TEST_P(FormatOfNameTest, ByExtensionInAnyCase)
{
    const NameRow& row = GetParam();
    EXPECT_EQ(FormatOfFileName(row.fileName), row.read);
    EXPECT_EQ(WriteFormatOfFileName(row.fileName), row.written);
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatOfNameTest, testing::ValuesIn(kNameRows), RowName<NameRow>);

TEST(FormatOfPastedTextTest, AMolBlockHasItsEndLineAnythingElseIsSmiles)
{
    EXPECT_EQ(FormatOfPastedText(DataFile("chloropropene.mol")), Format::MolBlock);
    EXPECT_EQ(FormatOfPastedText("\r\n  x\r\n\r\n  0  0  0  0  0  0  0  0  0  0999 V2000\r\nM  END\r\n"), Format::MolBlock);
    EXPECT_EQ(FormatOfPastedText("CCO"), Format::Smiles);
    EXPECT_EQ(FormatOfPastedText("CC M  END"), Format::Smiles);
    EXPECT_EQ(FormatOfPastedText(""), Format::Smiles);
}

}  // namespace
}  // namespace chem
