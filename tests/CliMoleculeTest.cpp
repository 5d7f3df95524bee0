// verzaneur-cli with molecules: --smiles and --molecule in place of the bond
// text, --save-molecule and the skeletal formula's pictures.
#include "CliRunner.h"
#include "NamedRows.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct MoleculeRun {
    const char* name;
    const char* arguments;
    int status;
    const char* out;
    const char* err;
};

const MoleculeRun kMoleculeRuns[] = {
    {"smiles_named", "--smiles 'CC(C)CC' --name", 0, "2-méthylbutane\n",
     "verzaneur-cli: SMILES : 5 carbones, 4 liaisons\n"},
    {"smiles_searched_with_what_was_left_out", "--smiles 'OCC=C' --radical 2", 0,
     "\nAffiche liaisons existantes de la molécule\n1-2  2-3  \n\nNouvelle recherche à partir de 2, Manuel input\n"
     "___Verzane :\n2-1  \n2-3  \n",
     "verzaneur-cli: SMILES : 1 atome autre que le carbone ignoré, 1 liaison multiple comptée simple\n"},
    {"record_without_molecule", "--smiles C --record 2", 2, "",
     "verzaneur-cli: --record is for --molecule (see --help)\n"},
    {"record_not_a_number", "--molecule x.sdf --record 0", 2, "",
     "verzaneur-cli: --record takes a number from 1, not '0' (see --help)\n"},
    {"smiles_and_a_file", "--smiles C bonds.txt", 2, "",
     "verzaneur-cli: --smiles and --molecule cannot be used with --example, --from-name or a FILE (see --help)\n"},
    {"smiles_and_counts", "--smiles C --carbons 3", 2, "",
     "verzaneur-cli: --smiles and --molecule set the counts: they cannot be used with --carbons or --bonds (see "
     "--help)\n"},
    {"name_and_save", "--smiles C --name --save-molecule x.mol", 2, "",
     "verzaneur-cli: --name prints the name alone: it cannot be used with --save-molecule, --formula-svg or "
     "--formula-png (see --help)\n"},
};

class CliMolecule : public testing::TestWithParam<MoleculeRun> {};

TEST_P(CliMolecule, TakesTheSkeletonOfTheMolecule)
{
    const MoleculeRun& row = GetParam();
    const CliRun run = RunCli(row.arguments);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
}

INSTANTIATE_TEST_SUITE_P(Runs, CliMolecule, testing::ValuesIn(kMoleculeRuns), RowName<MoleculeRun>);

class CliMoleculeFiles : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("verzaneur-cli-molecule-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

TEST_F(CliMoleculeFiles, AMoleculeThatCannotBeReadLoadsNothing)
{
    const CliRun run = RunCli("--smiles 'C(C'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("Ouvrir une molécule: ", 0), 0u) << run.err;

    const CliRun missing = RunCli("--molecule " + Path("missing.mol"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err.rfind("Ouvrir une molécule: ", 0), 0u) << missing.err;
}

// What is saved opens again as the same skeleton, its numbers kept; one
// record of a file of several is taken with --record.
TEST_F(CliMoleculeFiles, ASavedMoleculeOpensAgainAsTheSameSkeleton)
{
    const std::string bonds = "1 2\n2 3\n3 4\n2 5\n";
    for (const char* extension : {".mol", ".sdf", ".smi"}) {
        SCOPED_TRACE(extension);
        const std::string file = Path(std::string("saved") + extension);
        const CliRun save = RunProgram(VERZANEUR_CLI, "--no-search --draw --save-molecule " + file, bonds);
        ASSERT_EQ(save.status, 0) << save.err;
        const CliRun open = RunCli("--molecule " + file + " --no-search");
        EXPECT_EQ(open.status, 0) << open.err;
        EXPECT_NE(open.out.find("Affiche liaisons existantes de la molécule\n"), std::string::npos) << open.out;
        EXPECT_EQ(open.err, "verzaneur-cli: " + std::filesystem::path(file).filename().string() +
                                " : numéros du fichier gardés\n");
        const CliRun named = RunCli("--molecule " + file + " --name");
        EXPECT_EQ(named.out, "2-méthylbutane\n");
    }
    // The MOL file keeps the bonds as they were loaded, in their order.
    const CliRun open = RunCli("--molecule " + Path("saved.mol") + " --no-search");
    EXPECT_EQ(open.out, "\nAffiche liaisons existantes de la molécule\n1-2  2-3  3-4  2-5  \n");

    const CliRun second = RunCli("--molecule " + Path("saved.smi") + " --record 2");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("il n'y a pas de molécule 2"), std::string::npos) << second.err;

    const CliRun refused = RunProgram(VERZANEUR_CLI, "--no-search --save-molecule " + Path("five.mol"),
                                      "1 2\n1 3\n1 4\n1 5\n1 6\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Enregistrer la molécule: "), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(Path("five.mol")));
}

TEST_F(CliMoleculeFiles, TheSkeletalFormulaIsDrawnWithItsNumbers)
{
    const std::string svg = Path("formula.svg");
    const std::string png = Path("formula.png");
    const CliRun run = RunCli("--smiles 'CC(C)CC' --no-search --formula-svg " + svg + " --formula-png " + png);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = ReadFileText(svg);
    for (const char* number : {">1<", ">2<", ">3<", ">4<", ">5<"})
        EXPECT_NE(text.find(number), std::string::npos) << number;
    EXPECT_EQ(ReadFileText(png).substr(1, 3), "PNG");
}

}  // namespace
