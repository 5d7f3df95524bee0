// verzaneur-cli end to end: what it prints and its exit status.
#include "CliRunner.h"
#include "app/BuildInfo.h"
#include "app/ProgramOptions.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
const char* const kEchoHeading = "Affiche liaisons existantes de la molécule";
}

TEST(Cli, LoadsABondTextFromStandardInputWithCountsItWorksOut)
{
    const CliRun run = RunCli("--no-search", "1 2\n2 3, 3 4\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("\n") + kEchoHeading + "\n1-2  2-3  3-4  \n");
    EXPECT_EQ(run.err, "");
}

TEST(Cli, ReportsBoxesOnStandardErrorWithStatusOne)
{
    CliRun run = RunCli("--no-search --bonds 3", "1 2 2 3");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Data Error: Nombre de liaisons incorrecte\n");

    run = RunCli("--no-search --carbons abc", "1 2");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "verzaneur: 'abc' n'est pas une valeur entière correcte.\n");

    run = RunCli("--no-search", " , ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Data input error: Verifiez vos données\n");
}

TEST(Cli, LoadsTheBuiltInExamples)
{
    const CliRun run = RunCli("--example 15 --no-search");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("\n") + kEchoHeading +
                           "\n1-2  2-3  3-4  3-8  4-5  5-6  5-11  6-7  8-9  9-10  11-12  12-13  12-14  14-15  \n");
}

TEST(Cli, RefusesBadCommandLinesAndUnreadableFilesWithStatusTwo)
{
    for (const char* arguments : {"--example 12", "--example 11 --bonds 3", "--frobnicate", "a b",
                                  "--radical", "/nonexistent/bonds.txt"}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find("verzaneur-cli: "), std::string::npos) << arguments;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": one line";
    }
    const CliRun help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, kCliUsage);
}

TEST(Cli, DefaultCountsComeFromTheCompletePairs)
{
    const struct {
        const char* text;
        const char* carbons;
        const char* bonds;
    } rows[] = {
        {"3 12, 7", "12", "1"},
        {"-5 -3", "-3", "1"},
        {"9", "0", "0"},
        {"1 2 3 4 5", "4", "2"},
        {"", "0", "0"},
    };
    for (const auto& row : rows) {
        const DefaultCounts counts = CountCompletePairs(row.text);
        EXPECT_EQ(counts.carbons, row.carbons) << "'" << row.text << "'";
        EXPECT_EQ(counts.bonds, row.bonds) << "'" << row.text << "'";
    }
}

TEST(Cli, PressesCalculeWithTheTypedRadical)
{
    CliRun run = RunCli("--radical 2", "1 2\n2 3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("\n") + kEchoHeading + "\n1-2  2-3  \n\nNouvelle recherche à partir de 2, Manuel input\n"
                       "___Verzane :\n2-1  \n2-3  \n");

    run = RunCli("--example 11");
    EXPECT_EQ(run.out.substr(run.out.find("\n\nNouvelle")),
              "\n\nNouvelle recherche à partir de 1, Selected input\n___Verzane :\n1-2  2-3  3-4  4-5  5-6  6-7  \n"
              "1-2  2-3  3-4  4-5  5-6  6-9  \n1-2  2-3  3-4  4-8  8-10  10-11  \n");

    run = RunCli("--radical x", "1 2");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "verzaneur: 'x' n'est pas une valeur entière correcte.\n");
    EXPECT_EQ(run.out.substr(run.out.size() - 7), "1-2  \n\n");
}

TEST(Cli, DrawPrintsTheRecordsAndTheTreeAndSavesThePainting)
{
    const std::string png =
        (std::filesystem::temp_directory_path() / ("verzaneur-cli-test-" + std::to_string(getpid()) + ".png")).string();
    const CliRun run = RunCli("--no-search --draw --png " + png, "1 2\n2 3\n1 4\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("\n") + kEchoHeading +
                           "\n1-2  2-3  1-4  \natoms:\n"
                           "0 1000 1000 0 0 0 0\n1 0 0 2 4 0 0\n2 1 0 3 1 0 0\n3 2 0 0 2 0 0\n4 -1 0 1 0 0 0\n"
                           "tree:\nC1\n  C2\n    C3\n  C4\n");
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    std::filesystem::remove(png);

    const CliRun refused = RunCli("--no-search --draw --carbons 0", "1 2");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Data Error: Données non chargées \n");
    EXPECT_EQ(refused.out.substr(refused.out.find("atoms:")), "atoms:\ntree:\n");
}

TEST(Cli, BothProgramsAnswerHelpAndVersionWithoutADisplay)
{
    const std::string version = kVersion;
    struct Row {
        const char* name;
        const char* program;
        const char* arguments;
        int status;
        std::string out;
    };
    const Row rows[] = {
        {"cli version", VERZANEUR_CLI, "--version", 0, "verzaneur-cli " + version + "\n"},
        {"cli version among options", VERZANEUR_CLI, "--draw --version", 0, "verzaneur-cli " + version + "\n"},
        {"cli version takes no value", VERZANEUR_CLI, "--version=2", 2, ""},
        {"window version", VERZANEUR_GUI, "--version", 0, "verzaneur " + version + "\n"},
        {"window help", VERZANEUR_GUI, "--help", 0, kProgramUsage},
        {"window short help", VERZANEUR_GUI, "-h", 0, kProgramUsage},
        {"window first answer wins", VERZANEUR_GUI, "--version --help", 0, "verzaneur " + version + "\n"},
    };
    for (const Row& row : rows) {
        const CliRun run = RunProgram(row.program, row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name;
        EXPECT_EQ(run.out, row.out) << row.name;
        EXPECT_EQ(run.err.empty(), row.status == 0) << row.name << ": " << run.err;
    }
    // Package tools and software centres read major.minor.patch.
    int majorPart = -1, minorPart = -1, patchPart = -1;
    char after = 0;
    EXPECT_EQ(std::sscanf(version.c_str(), "%d.%d.%d%c", &majorPart, &minorPart, &patchPart, &after), 3) << version;
}
