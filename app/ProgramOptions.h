// The command line of verzaneur: --help and --version; Qt reads the rest.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program prints and the status it ends with instead of opening its
// window.
struct ProgramAnswer {
    std::string text;
    int status = 0;
};

// The answer to --help or --version, the first of them given; nothing when
// the window should open. Other arguments are left to Qt (-platform, -style...).
std::optional<ProgramAnswer> AnswerProgramOptions(const std::vector<std::string>& args);

extern const char* const kProgramUsage;
