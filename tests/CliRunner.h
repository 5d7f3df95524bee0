// Runs verzaneur-cli (or verzaneur) as a separate process and collects what it writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program with the given shell-quoted arguments and standard input,
// with no display to open a window on.
inline CliRun RunProgram(const std::string& program, const std::string& arguments, const std::string& input = "")
{
    static int serial = 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("verzaneur-cli-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    const std::string command = "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY " + program + " " + arguments +
                                " < " + (dir / "in").string() + " > " + (dir / "out").string() + " 2> " +
                                (dir / "err").string();
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFileText(dir / "out");
    run.err = ReadFileText(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}

inline CliRun RunCli(const std::string& arguments, const std::string& input = "")
{
    return RunProgram(VERZANEUR_CLI, arguments, input);
}
