// verzaneur-cli under real address-space limits: whatever the cap, a run
// ends with the result or with the out-of-memory box, never with a signal.
#include "CliRunner.h"
#include "Skeletons.h"

#include <cerrno>
#include <string_view>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct CappedRun {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended the run
    std::string err;
};

// Runs the program on a file in a child process whose address space is
// capped, its output thrown away.
CappedRun RunUnderCap(const std::filesystem::path& input, std::size_t capBytes)
{
    const auto errPath = std::filesystem::temp_directory_path() / ("verzaneur-caps-err-" + std::to_string(getpid()));
    // The child only calls what is safe between fork and exec: its
    // environment is made here.
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.push_back(*variable);
    environment.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(VERZANEUR_CLI), const_cast<char*>("--radical"), const_cast<char*>("1"),
                               nullptr};
    const pid_t child = fork();
    if (child == 0) {
        const rlimit cap{capBytes, capBytes};
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || setrlimit(RLIMIT_AS, &cap) != 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(VERZANEUR_CLI, arguments, environment.data());
        _exit(127);
    }
    CappedRun run;
    int raw = 0;
    while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
    }
    run.exited = WIFEXITED(raw);
    run.status = run.exited ? WEXITSTATUS(raw) : WTERMSIG(raw);
    run.err = ReadFileText(errPath);
    std::filesystem::remove(errPath);
    return run;
}

std::filesystem::path WriteSkeleton(const std::string& name, const std::vector<Bond>& bonds)
{
    const auto path = std::filesystem::temp_directory_path() / ("verzaneur-caps-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << BondText(bonds);
    return path;
}

// A handle of 4,000 carbons with 4,000 bristles at its end: every branch
// repeats the handle, 16 million steps in all.
std::vector<Bond> Broom()
{
    const int handle = 4000;
    std::vector<Bond> bonds = ChainBonds(handle);
    for (int k = 1; k <= handle; ++k)
        bonds.push_back(Bond{handle + 1, handle + 1 + k, 0});
    return bonds;
}

}  // namespace

TEST(MemoryCaps, EveryRunEndsWithTheResultOrTheOutOfMemoryBox)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any of these caps";
#endif
    const struct {
        const char* name;
        std::filesystem::path file;
    } inputs[] = {
        {"broom", WriteSkeleton("broom", Broom())},
        {"chain", WriteSkeleton("chain", ChainBonds(1'000'000))},
        {"random-tree", WriteSkeleton("tree", RandomTreeBonds(1'000'001, 5))},
    };
    constexpr std::size_t MiB = std::size_t{1} << 20;
    for (const std::size_t cap : {300 * MiB, 1024 * MiB, 2048 * MiB}) {
        for (const auto& input : inputs) {
            const CappedRun run = RunUnderCap(input.file, cap);
            const std::string name = std::string(input.name) + " under " + std::to_string(cap / MiB) + " MiB";
            EXPECT_TRUE(run.exited) << name << ": ended by signal " << run.status;
            if (!run.exited)
                continue;
            EXPECT_TRUE(run.status == 0 || run.status == 1) << name << ": exit " << run.status << "\n" << run.err;
            // The first box is the out-of-memory one, and a box is what exit 1
            // means. A load cut short keeps the bonds read so far, so a search
            // after it may read past them, as after a wrong bond count.
            std::istringstream boxes(run.err);
            int count = 0;
            for (std::string line; std::getline(boxes, line); ++count) {
                if (count == 0 || line.rfind("verzaneur: Indice de liste hors limites (", 0) != 0) {
                    EXPECT_EQ(line, "verzaneur: Mémoire insuffisante.") << name;
                }
            }
            EXPECT_EQ(count > 0, run.status == 1) << name << "\n" << run.err;
        }
    }
    for (const auto& input : inputs)
        std::filesystem::remove(input.file);
}
