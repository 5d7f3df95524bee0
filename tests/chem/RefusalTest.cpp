// Every refusal once, with the message the user reads: what cannot be read,
// a skeleton no hydrocarbon has, what is too large, a file that cannot be
// opened. A refusal reads or writes nothing.
#include "ChemTest.h"
#include "chem/LibraryCall.h"
#include "tests/NamedRows.h"

#include <functional>
#include <new>
#include <stdexcept>
#include <unistd.h>

namespace chem {
namespace {

struct ReadRefusal {
    const char* name;
    const char* text;
    Format format;
    std::int64_t record;
    const char* error;
};

void PrintTo(const ReadRefusal& row, std::ostream* out)
{
    *out << row.name;
}

std::string ManyBonds(int bonds)
{
    std::string cdxml = "<CDXML><page><fragment><n id=\"1\"/><n id=\"2\"/>";
    for (int i = 0; i < bonds; ++i)
        cdxml += "<b B=\"1\" E=\"2\"/>";
    return cdxml + "</fragment></page></CDXML>";
}
const std::string kTooManyCdxmlBonds = ManyBonds(20001);

const ReadRefusal kReadRefusals[] = {
    {"smiles_syntax_keeps_rdkit_message", "C(C", Format::Smiles, 1,
     "Le SMILES est mal formé : SMILES Parse Error: extra open parentheses for input: 'C(C'"},
    {"smiles_pentavalent_carbon", "CC(C)(C)(C)C", Format::Smiles, 1,
     "La molécule lue n'est pas valable : Explicit valence for atom # 1 C, 5, is greater than permitted"},
    {"smiles_aromatic_ring_without_kekule_form", "c1cccc1", Format::Smiles, 1,
     "La molécule lue n'est pas valable : Can't kekulize mol.  Unkekulized atoms: 0 1 2 3 4"},
    {"smiles_without_carbon", "O.[Na+].[Cl-]", Format::Smiles, 1, "La molécule ne contient aucun atome de carbone."},
    {"smiles_blank", "  \n", Format::Smiles, 1, "Le SMILES est vide."},
    {"record_past_the_last", "C\nCC\n", Format::Smiles, 3, "La molécule 3 n'existe pas : le contenu en compte 2."},
    {"record_zero", "C\n", Format::Smiles, 0, "La molécule 0 n'existe pas : le contenu en compte 1."},
    {"mol_without_its_end_line", "\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n    0.0 C\n", Format::MolBlock, 1,
     "Le contenu n'a pas de ligne « M  END » : ce n'est pas un bloc MOL."},
    {"mol_broken_keeps_rdkit_message", "garbage\nM  END\n", Format::MolBlock, 1,
     "Le bloc MOL n'a pas pu être lu : le bloc s'arrête avant sa ligne des comptes (ligne 4)"},
    {"mol_v3000_counts_past_its_lines",
     "\n\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS 4000000000 0 0 0 0\nM  END\n",
     Format::MolBlock, 1,
     "Le bloc MOL n'a pas pu être lu : la ligne « M  V30 COUNTS » annonce plus d'atomes ou de liaisons que le bloc "
     "n'a de lignes"},
    {"sdf_record_without_its_end_line", "x\n$$$$\n", Format::Sdf, 1,
     "La molécule 1 du fichier SDF n'a pas de ligne « M  END » : ce n'est pas un enregistrement SDF."},
    {"sdf_without_record", "\n$$$$\n", Format::Sdf, 1, "Le fichier SDF est vide : il ne contient aucune molécule."},
    {"cdxml_not_cdxml", "<xml/>", Format::Cdxml, 1,
     "Le contenu n'a pas d'élément « <CDXML> » : ce n'est pas un fichier CDXML."},
    {"cdxml_without_fragment", "<CDXML><page></page></CDXML>", Format::Cdxml, 1,
     "Le fichier CDXML ne contient aucun fragment, donc aucune molécule."},
    {"cdxml_broken_keeps_rdkit_message", "<CDXML><page><fragment><n/></fragment", Format::Cdxml, 1,
     "Le fichier CDXML n'a pas pu être lu : expected > at line: 1"},
    {"cdxml_past_its_largest_bond_count", kTooManyCdxmlBonds.c_str(), Format::Cdxml, 1,
     "Le fichier CDXML a 20 001 liaisons : au plus 20 000 sont lues dans ce format (enregistrez la molécule en MOL ou "
     "SDF pour davantage)."},
    {"mol2_not_mol2", "nothing", Format::Mol2, 1,
     "Le contenu n'a pas de ligne « @<TRIPOS>MOLECULE » : ce n'est pas un fichier Mol2."},
    {"mol2_molecule_without_atoms", "@<TRIPOS>MOLECULE\nx\n", Format::Mol2, 1,
     "La molécule 1 du fichier Mol2 n'a pas de section « @<TRIPOS>ATOM » : elle n'a aucun atome."},
    // Each of these crashed RDKit 2022.09's Mol2 reader or kept it looping.
    {"mol2_negative_count_of_atoms", "@<TRIPOS>MOLECULE\nx\n -5 1\n@<TRIPOS>ATOM\n 1 C1 0 0 0 C.3\n", Format::Mol2, 1,
     "La molécule 1 du fichier Mol2 annonce -5 atomes sur sa ligne des comptes, pour 5 lignes."},
    {"mol2_bond_to_atom_zero",
     "@<TRIPOS>MOLECULE\nx\n 2 1\n@<TRIPOS>ATOM\n 1 C1 0 0 0 C.3\n 2 C2 1.5 0 0 C.3\n@<TRIPOS>BOND\n 1 1 0 1\n",
     Format::Mol2, 1, "La molécule 1 du fichier Mol2 a une liaison 1 à l'atome 0 : ses atomes sont numérotés de 1 à 2."},
    {"mol2_bond_past_the_atoms",
     "@<TRIPOS>MOLECULE\nx\n 2 1\n@<TRIPOS>ATOM\n 4 C1 0 0 0 C.3\n 5 C2 1.5 0 0 C.3\n@<TRIPOS>BOND\n 1 4 2 1\n",
     Format::Mol2, 1, "La molécule 1 du fichier Mol2 a une liaison 1 à l'atome 4 : ses atomes sont numérotés de 1 à 2."},
    {"pdb_not_pdb", "HEADER\n", Format::Pdb, 1,
     "Le contenu n'a aucune ligne « ATOM » ni « HETATM » : ce n'est pas un fichier PDB."},
};

class ReadRefusalTest : public testing::TestWithParam<ReadRefusal> {};

TEST_P(ReadRefusalTest, SaysWhyAndReadsNothing)
{
    const ReadRefusal& row = GetParam();
    const ReadResult result = ReadMolecule(row.text, row.format, row.record);
    EXPECT_FALSE(result.read);
    EXPECT_EQ(result.error, row.error);
    EXPECT_EQ(result.skeleton, Skeleton{});
    EXPECT_EQ(result.report.hydrogens + result.report.otherAtoms + result.report.multipleBonds, 0);
    EXPECT_EQ(result.report.record, row.record);
    EXPECT_EQ(result.report.records, CountRecords(row.text, row.format));
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadRefusalTest, testing::ValuesIn(kReadRefusals), RowName<ReadRefusal>);

// A skeleton no hydrocarbon has, refused by every writer, the canonical
// SMILES and the layout with the same message, naming the carbon or bond.
struct SkeletonRefusal {
    const char* name;
    Skeleton skeleton;
    const char* error;
    bool ofSize = false;  // a hydrocarbon has it, too large to be written
};

void PrintTo(const SkeletonRefusal& row, std::ostream* out)
{
    *out << row.name;
}

const SkeletonRefusal kSkeletonRefusals[] = {
    {"no_carbon", {0, {}}, "Le squelette ne contient aucun carbone."},
    {"number_below_one", {3, {{1, 2}, {-4, 3}}},
     "La liaison -4-3 nomme le carbone -4 : les carbones sont numérotés à partir de 1."},
    {"carbon_bonded_to_itself", {3, {{1, 2}, {3, 3}}}, "Le carbone 3 est lié à lui-même (liaison 3-3)."},
    {"bond_given_twice_in_the_same_order", {3, {{1, 2}, {2, 3}, {1, 2}}}, "La liaison 1-2 est donnée deux fois."},
    {"bond_given_twice_in_either_order", {3, {{2, 3}, {1, 2}, {3, 2}}}, "La liaison 3-2 est donnée deux fois."},
    {"carbon_with_more_than_four_bonds", {7, {{2, 3}, {1, 2}, {2, 4}, {5, 2}, {6, 7}, {2, 6}, {2, 7}}},
     "Le carbone 2 a 6 liaisons : un carbone en a au plus quatre."},
    // Of two carbons with five bonds, the one whose fifth comes first.
    {"crowded_carbon_named_at_its_fifth_bond",
     {12, {{2, 3}, {2, 4}, {2, 5}, {2, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {2, 11}, {1, 12}}},
     "Le carbone 2 a 5 liaisons : un carbone en a au plus quatre."},
    {"too_many_carbons", {kSkeletonLimit + 1, {}},
     "Le squelette a 1 000 001 carbones : un fichier de molécule en prend au plus 1 000 000.", true},
    {"number_past_the_largest", {2, {{1, 2}, {2, 3000000}}},
     "La liaison 2-3000000 nomme le carbone 3000000 : un fichier de molécule prend les carbones 1 à 1 000 000.",
     true},
};

// RDKit quotes the whole SMILES in its message: a long one is cut, and bytes
// that are no text shown as '?', so that the box stays readable.
TEST(ReadRefusalTest, RdkitsMessageIsCutAndKeptPrintable)
{
    const std::string error = ReadMolecule(std::string(1000, 'C') + "%\x01\xff", Format::Smiles).error;
    const std::string kept = "Le SMILES est mal formé : SMILES Parse Error: syntax error while parsing: CCC";
    ASSERT_EQ(error.substr(0, kept.size()), kept);
    EXPECT_EQ(error.substr(error.size() - 4), "C…");
    EXPECT_LT(error.size(), 400u);
    EXPECT_EQ(ReadMolecule("C\x01" "C\xc3%", Format::Smiles).error,
              "Le SMILES est mal formé : SMILES Parse Error: syntax error while parsing: C?C?%");
}

// What a call into RDKit throws is told by its message, except memory running
// out, which is told in words rather than by the exception's name.
TEST(ReadRefusalTest, AnExceptionIsToldByItsMessageAndMemoryInWords)
{
    const struct {
        const char* name;
        std::function<void()> work;
        const char* reason;
    } rows[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "la mémoire manque"},
        {"an error of RDKit's", [] { throw std::runtime_error("Explicit valence greater than permitted"); },
         "Explicit valence greater than permitted"},
    };
    for (const auto& row : rows) {
        const library::Outcome outcome = library::Call(1, row.work);
        EXPECT_FALSE(outcome.done) << row.name;
        EXPECT_EQ(library::Reason(outcome), row.reason) << row.name;
    }
}

// Past 200 rings, RDKit's ring perception would take seconds to minutes:
// the valences are still checked, the aromatic rings no longer are.
TEST(ReadRefusalTest, PastTwoHundredRingsOnlyTheValencesAreChecked)
{
    const auto cyclopropanes = [](int rings) {
        std::string smiles = "C1CC1";
        for (int i = 1; i < rings; ++i)
            smiles += ".C1CC1";
        return smiles;
    };
    EXPECT_EQ(ReadMolecule(cyclopropanes(199) + ".c1cccc1", Format::Smiles).error,
              "La molécule lue n'est pas valable : Can't kekulize mol.  Unkekulized atoms: 597 598 599 600 601");
    EXPECT_TRUE(ReadMolecule(cyclopropanes(200) + ".c1cccc1", Format::Smiles).read);
    EXPECT_EQ(ReadMolecule(cyclopropanes(200) + ".CC(C)(C)(C)C", Format::Smiles).error,
              "La molécule lue n'est pas valable : Explicit valence for atom # 601 C, 5, is greater than permitted");
}

class SkeletonRefusalTest : public testing::TestWithParam<SkeletonRefusal> {};

TEST_P(SkeletonRefusalTest, EveryWriterRefusesItNamingTheCarbon)
{
    const SkeletonRefusal& row = GetParam();
    for (const WriteFormat format : {WriteFormat::MolBlock, WriteFormat::Sdf, WriteFormat::Smiles, WriteFormat::Cml}) {
        const WriteResult written = WriteSkeleton(row.skeleton, format);
        EXPECT_FALSE(written.written);
        EXPECT_EQ(written.text, "");
        EXPECT_EQ(written.error, row.error) << static_cast<int>(format);
    }
    const SmilesResult smiles = CanonicalSmiles(row.skeleton);
    EXPECT_FALSE(smiles.made);
    EXPECT_EQ(smiles.error, row.error);
    const Depiction depiction = DepictSkeleton(row.skeleton);
    EXPECT_FALSE(depiction.made);
    EXPECT_TRUE(depiction.points.empty());
    EXPECT_EQ(depiction.error, row.error);
}

INSTANTIATE_TEST_SUITE_P(Rows, SkeletonRefusalTest, testing::ValuesIn(kSkeletonRefusals), RowName<SkeletonRefusal>);

TEST(SkeletonRefusalTest, HydrocarbonProblemSaysWhatTheWritersSayAndNothingOfSize)
{
    for (const SkeletonRefusal& row : kSkeletonRefusals)
        EXPECT_EQ(HydrocarbonProblem(row.skeleton), row.ofSize ? "" : row.error) << row.name;
    EXPECT_EQ(HydrocarbonProblem({4, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}}), "");
    EXPECT_EQ(HydrocarbonProblem({std::int64_t{1} << 40, {{1, 2}}}), "");
}

TEST(SizeRefusalTest, CanonicalSmilesStopsAtTheLargestRingSystem)
{
    EXPECT_TRUE(CanonicalSmiles(Ladder(kCanonicalRingSystemLimit / 2)).made);
    // Pendant to a ring system of 1000 carbons, a chain does not count.
    Skeleton tailed = Ladder(kCanonicalRingSystemLimit / 2);
    tailed.carbons += 2;
    tailed.bonds.push_back({1, tailed.carbons - 1});
    tailed.bonds.push_back({tailed.carbons - 1, tailed.carbons});
    EXPECT_TRUE(CanonicalSmiles(tailed).made);
    const SmilesResult smiles = CanonicalSmiles(Ladder(kCanonicalRingSystemLimit / 2 + 1));
    EXPECT_FALSE(smiles.made);
    EXPECT_EQ(smiles.error, "Le SMILES canonique n'est calculé que pour des cycles accolés d'au plus 1 000 carbones ; "
                            "ce squelette en a 1 002 d'un seul tenant.");
}

TEST(SizeRefusalTest, CanonicalSmilesAndLayoutStopAtTheirLimits)
{
    EXPECT_TRUE(CanonicalSmiles(Chain(kCanonicalSmilesLimit)).made);
    const SmilesResult smiles = CanonicalSmiles(Chain(kCanonicalSmilesLimit + 1));
    EXPECT_FALSE(smiles.made);
    EXPECT_EQ(smiles.error, "Le SMILES canonique n'est calculé que jusqu'à 10 000 carbones ; ce squelette en a 10 001.");
    EXPECT_TRUE(DepictSkeleton(Chain(kDepictionLimit)).made);
    const Depiction depiction = DepictSkeleton(Chain(kDepictionLimit + 1));
    EXPECT_FALSE(depiction.made);
    EXPECT_EQ(depiction.error,
              "La formule topologique n'est dessinée que jusqu'à 1 000 carbones ; ce squelette en a 1 001.");
}

class FileRefusalTest : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/verzaneur-chem-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        file = dir + "/ten.smi";
        std::ofstream(file, std::ios::binary) << "CCCCCCCCC\n";
    }
    void TearDown() override
    {
        std::remove(file.c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
    std::string file;
};

TEST_F(FileRefusalTest, ReadsAFileUpToItsLargestSize)
{
    const FileContent content = ReadFileContent(file, 10);
    EXPECT_TRUE(content.read);
    EXPECT_EQ(content.content, "CCCCCCCCC\n");
    EXPECT_EQ(content.error, "");
}

TEST_F(FileRefusalTest, RefusesAFileLargerThanAllowed)
{
    const FileContent content = ReadFileContent(file, 9);
    EXPECT_FALSE(content.read);
    EXPECT_EQ(content.content, "");
    EXPECT_EQ(content.error, "Le fichier « " + file + " » n'a pas pu être lu : il dépasse 9 octets.");
}

TEST_F(FileRefusalTest, RefusesAMissingFileAndAFolder)
{
    const FileContent missing = ReadFileContent(dir + "/none.mol", 100);
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.error, "Le fichier « " + dir + "/none.mol » n'a pas pu être lu : il n'existe pas.");
    const FileContent folder = ReadFileContent(dir, 100);
    EXPECT_FALSE(folder.read);
    EXPECT_EQ(folder.error, "Le fichier « " + dir + " » n'a pas pu être lu : c'est un dossier.");
}

TEST_F(FileRefusalTest, RefusesAStreamThatGrowsPastTheLargestSize)
{
    // A character device claims no size: /dev/zero is read until the limit.
    const FileContent content = ReadFileContent("/dev/zero", 100000);
    EXPECT_FALSE(content.read);
    EXPECT_EQ(content.error, "Le fichier « /dev/zero » n'a pas pu être lu : il dépasse 100 000 octets.");
}

}  // namespace
}  // namespace chem
