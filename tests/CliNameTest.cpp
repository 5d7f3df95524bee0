// verzaneur-cli --name: the preferred name alone on standard output, or why
// there is none on standard error.
#include "CliRunner.h"
#include "NamedRows.h"

#include <gtest/gtest.h>

namespace {

struct NameRun {
    const char* name;
    const char* arguments;
    const char* input;
    int status;
    const char* out;
    const char* err;
};

const NameRun kNameRuns[] = {
    {"french_by_default", "--name", "1 2\n2 3\n3 4\n2 5\n", 0, "2-méthylbutane\n", ""},
    {"english", "--name --lang en", "1 2\n2 3\n3 4\n2 5\n", 0, "2-methylbutane\n", ""},
    {"an_example", "--name --example 15", "", 0, "5,7-diéthyl-3-méthyldécane\n", ""},
    {"explained_with_the_count_that_differs", "--name --lang=en --explain --carbons 6", "1 2\n2 3\n2 4\n", 0,
     "2-methylpropane\n"
     "Principal chain (C1 to C3): carbons 1, 2, 3.\n"
     "C1 is carbon 1.\n"
     "Longest chain: 3 carbons.\n"
     "Other chains of 3 carbons give the same name.\n"
     "Both directions of numbering give the same name.\n"
     "Nc is 6 but the bonds name 4 carbons.\n",
     ""},
    {"no_name", "--name", "1 2\n3 4\n", 1, "",
     "verzaneur-cli: Le squelette est en 2 morceaux : seul un squelette d'un seul tenant a un nom.\n"},
    {"a_load_that_fails", "--name --bonds 3", "1 2\n2 3\n", 1, "", "Data Error: Nombre de liaisons incorrecte\n"},
    {"explain_without_name", "--explain", "", 2, "", "verzaneur-cli: --explain is for --name (see --help)\n"},
    {"from_a_name_that_is_not_preferred", "--from-name 2-ethylbutane --name", "", 0, "3-méthylpentane\n", ""},
    {"from_a_name_in_english", "--from-name=3-ethyl-2-methylhexane --name --lang en", "", 0,
     "3-ethyl-2-methylhexane\n", ""},
    {"from_a_name_loaded_and_searched", "--from-name butane --radical 2", "", 0,
     "\nAffiche liaisons existantes de la molécule\n1-2  2-3  3-4  \n\nNouvelle recherche à partir de 2, Manuel input\n"
     "___Verzane :\n2-1  \n2-3  3-4  \n",
     ""},
    {"from_a_name_that_cannot_be_read", "--from-name méthil", "", 1, "",
     "verzaneur-cli: Mot inconnu « méthil » au caractère 1.\n"},
    {"from_a_name_and_a_file", "--from-name butane bonds.txt", "", 2, "",
     "verzaneur-cli: --from-name cannot be used with --example or a FILE (see --help)\n"},
    {"name_with_draw", "--name --draw", "", 2, "",
     "verzaneur-cli: --name prints the name alone: it cannot be used with --draw, --png, --svg, --radical or "
     "--no-search (see --help)\n"},
    {"unknown_language", "--name --lang de", "", 2, "", "verzaneur-cli: --lang takes fr or en, not 'de' (see --help)\n"},
};

class CliName : public testing::TestWithParam<NameRun> {};

TEST_P(CliName, PrintsTheNameAloneOrWhyThereIsNone)
{
    const NameRun& row = GetParam();
    const CliRun run = RunCli(row.arguments, row.input);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
}

INSTANTIATE_TEST_SUITE_P(Runs, CliName, testing::ValuesIn(kNameRuns), RowName<NameRun>);

}  // namespace
