// verzaneur-cli at full size and at the limits: it must finish, without a
// crash, with the result or the box the rules give.
#include "CliRunner.h"
#include "Skeletons.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <random>

namespace {

std::filesystem::path WriteInput(const std::string& name, const std::string& text)
{
    const auto path = std::filesystem::temp_directory_path() / ("verzaneur-stress-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Runs the program on a file with its output cut short by `head`, as a
// closed pipe would; returns the program's own exit status and its stderr.
CliRun RunIntoClosedPipe(const std::string& arguments)
{
    const auto err = std::filesystem::temp_directory_path() / ("verzaneur-stress-err-" + std::to_string(getpid()));
    const std::string command = std::string("bash -c 'env -u QT_QPA_PLATFORM ") + VERZANEUR_CLI + " " + arguments +
                                " 2> " + err.string() + " | head -c 4096 > /dev/null; exit ${PIPESTATUS[0]}'";
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadFileText(err);
    std::filesystem::remove(err);
    return run;
}

std::size_t CountLines(const std::string& text, const std::string& from)
{
    const std::size_t start = text.find(from);
    return start == std::string::npos ? 0 : static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), '\n'));
}

}  // namespace

TEST(Stress, AMillionBondChainLoadsSearchesAndLaysOut)
{
    const auto file = WriteInput("chain", BondText(ChainBonds(1'000'000)));
    // The tree of a chain is a million levels deep: its printout is cut off
    // by the closed pipe, which must end the program quietly.
    const CliRun run = RunIntoClosedPipe("--draw " + file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST(Stress, ARandomTreeOfTwoHundredThousandCarbonsLoadsSearchesAndLaysOut)
{
    const auto file = WriteInput("tree", BondText(RandomTreeBonds(200'000, 5)));
    const CliRun run = RunCli("--draw " + file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(CountLines(run.out, "atoms:\n") - CountLines(run.out, "tree:\n"), 200'002u);
    EXPECT_GT(CountLines(run.out, "___Verzane :\n"), 1000u);
}

TEST(Stress, MegabytesOfJunkEndInTheResultOrABox)
{
    std::mt19937 random(99);
    std::string junk(4 << 20, '\0');
    for (char& c : junk)
        c = static_cast<char>(random());
    const auto file = WriteInput("junk", junk);
    const CliRun run = RunIntoClosedPipe("--draw " + file.string());
    std::filesystem::remove(file);
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status;
    std::istringstream boxes(run.err);
    for (std::string line; std::getline(boxes, line);)
        EXPECT_TRUE(line.rfind("Data Error: ", 0) == 0 || line.rfind("Data input error: ", 0) == 0 ||
                    line.rfind("verzaneur: ", 0) == 0)
            << line;
}

TEST(Stress, CountsAndRadicalsAtTheThirtyTwoBitLimits)
{
    struct Case {
        const char* name;
        const char* arguments;
        const char* input;
        int status;
        const char* err;
    } cases[] = {
        {"radical-int-max", "--radical 2147483647", "2147483647 1", 0, ""},
        {"radical-int-min", "--radical -2147483648", "-2147483648 1", 0, ""},
        {"radical-above-int-max", "--radical 2147483648", "1 2", 1,
         "verzaneur: '2147483648' n'est pas une valeur entière correcte.\n"},
        {"bonds-int-max", "--no-search --bonds 2147483647", "1 2", 1, "Data Error: Nombre de liaisons incorrecte\n"},
        {"carbons-two-billion", "--no-search --draw --carbons 2000000000", "1 2", 1,
         "verzaneur: Mémoire insuffisante.\n"},
        {"carbons-int-max", "--no-search --draw --carbons 2147483647", "1 2", 1, "verzaneur: Mémoire insuffisante.\n"},
        {"carbons-int-min", "--no-search --draw --carbons -2147483648", "1 2", 1,
         "verzaneur: Indice de liste hors limites (1)\n"},
        {"carbons-hex-all-ones", "--no-search --draw --carbons '$FFFFFFFF'", "1 2", 1,
         "verzaneur: Indice de liste hors limites (1)\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
    }
}

TEST(Stress, TheCommandLineUnderPressure)
{
    CliRun run = RunIntoClosedPipe("--example 15 --draw");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");

    // NUL bytes and bytes that are not text stay characters of their token.
    run = RunCli("--no-search", std::string("5\0" "7 8 \xff" "9 1", 10));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), "5-8  0-1  \n");
}

namespace {

// What the program says of a FILE it cannot read, before it starts anything else.
void ExpectCannotRead(const CliRun& run, const std::string& file, const std::string& reason)
{
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "verzaneur-cli: cannot read " + file + ": " + reason + "\n");
}

// Inputs that no user can read, root included.
struct UnreadableInput {
    const char* name;
    const char* file;
    const char* reason;
};

void PrintTo(const UnreadableInput& input, std::ostream* out) { *out << input.name; }

const UnreadableInput kUnreadableInputs[] = {
    {"Folder", "/", "Is a directory"},  // it opens; its first read fails
    {"Missing", "/nonexistent/verzaneur-input", "No such file or directory"},
    // A regular file to fstat, whose read at offset 0 (never mapped) fails.
    {"FirstPageOfItsOwnMemory", "/proc/self/mem", "Input/output error"},
};

class UnreadableFile : public testing::TestWithParam<UnreadableInput> {};

}  // namespace

TEST_P(UnreadableFile, EndsTheRunWithAUsageErrorThatNamesIt)
{
    ExpectCannotRead(RunCli(GetParam().file), GetParam().file, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Stress, UnreadableFile, testing::ValuesIn(kUnreadableInputs), testing::PrintToStringParamName());

TEST(Stress, AFileWithoutReadPermissionIsUnreadableAsRootToo)
{
    std::string program = VERZANEUR_CLI;
    if (getuid() == 0) {
        // Root reads whatever the permissions say: the program runs as nobody.
        const passwd* nobody = getpwnam("nobody");
        if (!nobody)
            GTEST_SKIP() << "run as root, with no user nobody to run the program as";
        program = "setpriv --reuid=" + std::to_string(nobody->pw_uid) + " --regid=" + std::to_string(nobody->pw_gid) +
                  " --clear-groups " + program;
        const CliRun probe = RunProgram(program, "--version");
        if (probe.status != 0)
            GTEST_SKIP() << "run as root, and nobody cannot run the program here (" << probe.status << "): " << probe.err;
    }
    const auto file = WriteInput("unreadable", "1 2");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const CliRun run = RunProgram(program, file.string());
    std::filesystem::remove(file);
    ExpectCannotRead(run, file.string(), "Permission denied");
}
