// verzaneur-cli: the main window, headless, driven from the command line.
#include "app/BuildInfo.h"
#include "app/Carbone.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "naming/NameParser.h"
#include "layout/FormDessin.h"
#include "platform/storage/LargeBlocks.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool ReadAll(std::FILE* in, std::string& text)
{
    // A file says its size: the text is read into one block of it.
    struct stat info{};
    if (fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        ReserveLargeText(text, static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, n);
    return !std::ferror(in);
}

int Run(int argc, char** argv)
{
    // Writing into a closed pipe ends the output quietly.
    std::signal(SIGPIPE, SIG_IGN);
    // A search of a million bonds writes tens of megabytes: into a file or
    // a pipe, in large writes rather than one a few kilobytes. A terminal
    // keeps its lines as they come.
    if (!isatty(fileno(stdout)))
        std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 20);

    const CliParseResult parsed = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "verzaneur-cli: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    const CliOptions& options = parsed.options;
    if (options.help) {
        std::fputs(kCliUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("verzaneur-cli %s\n", kVersion);
        return 0;
    }

    std::string bondText;
    if (options.fromName) {
        const ParsedName name = ParseName(*options.fromName);
        if (!name.read) {
            std::fprintf(stderr, "verzaneur-cli: %s\n", (options.english ? name.english : name.french).c_str());
            return 1;
        }
        for (const auto& [first, second] : name.bonds)
            bondText += std::to_string(first) + ' ' + std::to_string(second) + '\n';
    } else if (!options.example && !options.smiles && !options.molecule) {
        const bool useStdin = !options.file || *options.file == "-";
        std::FILE* in = useStdin ? stdin : std::fopen(options.file->c_str(), "rb");
        const bool ok = in && ReadAll(in, bondText);
        const int error = errno;
        if (in && !useStdin)
            std::fclose(in);
        if (!ok) {
            std::fprintf(stderr, "verzaneur-cli: cannot read %s: %s\n", useStdin ? "standard input" : options.file->c_str(),
                         std::strerror(error));
            return 2;
        }
    }

    TApplication application;
    Application->Initialize(argc, argv, true);
    // The boxes read as the window's own: under the program's title.
    Application->Title = "verzaneur";
    Application->CreateForm(CarboneForm);
    Application->CreateForm(FormDessin);
    const int status = RunCliSession(options, std::move(bondText), stdout, stderr);
    std::fflush(stdout);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // Inside the session every action shows its own failures; memory that
    // runs out around it (reading the input, starting the window system) is
    // told the same way.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
    } catch (const EOutOfMemory&) {  // no room for a single paint thread
    }
    std::fputs("verzaneur: Mémoire insuffisante.\n", stderr);
    return 1;
}
