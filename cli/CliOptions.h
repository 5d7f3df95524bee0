// The command line of verzaneur-cli.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CliOptions {
    std::optional<int> example;  // 11 or 15
    std::optional<std::string> carbons;
    std::optional<std::string> bonds;
    std::optional<std::string> radical;
    bool search = true;
    bool draw = false;
    std::optional<std::string> png;
    int scale = 1;  // pixels of the PNG per pixel of the window, 1 to 4
    std::optional<std::string> svg;
    std::optional<std::string> file;  // "-" or absent: standard input
    // A molecule in place of the bond text: its carbon skeleton fills the
    // manual page as the window's "Ouvrir une molécule" does.
    std::optional<std::string> smiles;
    std::optional<std::string> molecule;  // a chemistry file
    std::optional<std::int64_t> record;   // which molecule of that file, from 1
    std::optional<std::string> saveMolecule;
    std::optional<std::string> formulaSvg;
    std::optional<std::string> formulaPng;
    // --name: only the preferred name on standard output, in this language,
    // with its reasons and remarks after it when explain is set.
    std::optional<std::string> fromName;  // the bond text read from this name
    bool name = false;
    bool english = false;
    bool explain = false;
    bool help = false;
    bool version = false;
};

struct CliParseResult {
    CliOptions options;
    std::string error;  // empty when the command line is valid
};

CliParseResult ParseCliOptions(const std::vector<std::string>& args);

extern const char* const kCliUsage;
