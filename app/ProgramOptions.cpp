// Answering --help and --version before any window is made.
#include "app/ProgramOptions.h"

#include "app/BuildInfo.h"

const char* const kProgramUsage =
    "Usage: verzaneur [--help] [--version] [Qt options]\n"
    "\n"
    "Opens the Verzaneur main window: type a carbon skeleton as a list of bonds,\n"
    "press \"Load Data\"; \"Calcule\" lists every branch from the radical, and\n"
    "\"Dessine\" lays the skeleton out on a grid and draws it.\n"
    "\n"
    "  --help      print this help\n"
    "  --version   print the program's version\n"
    "\n"
    "Qt's own options (-platform, -display, -style...) are understood too.\n"
    "verzaneur-cli runs the same window from the command line.\n";

std::optional<ProgramAnswer> AnswerProgramOptions(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h")
            return ProgramAnswer{kProgramUsage, 0};
        if (arg == "--version")
            return ProgramAnswer{std::string("verzaneur ") + kVersion + "\n", 0};
    }
    return std::nullopt;
}
