// Parsing the command line of verzaneur-cli.
#include "cli/CliOptions.h"

const char* const kCliUsage =
    "Usage: verzaneur-cli [--example 11|15] [--carbons TEXT] [--bonds TEXT] [--radical TEXT]\n"
    "                     [--no-search] [--draw] [--png FILE [--scale K]] [--svg FILE]\n"
    "                     [--save-molecule FILE] [--formula-svg FILE] [--formula-png FILE [--scale K]]\n"
    "                     [FILE | --smiles TEXT | --molecule FILE [--record N]]\n"
    "       verzaneur-cli --name [--lang fr|en] [--explain] [--example 11|15] [--carbons TEXT]\n"
    "                     [--bonds TEXT] [FILE]\n"
    "       verzaneur-cli --from-name NAME [--name] [--lang fr|en] [options]\n"
    "\n"
    "Runs the Verzaneur main window headless, as a user would: loads a bond text\n"
    "(FILE, or standard input when FILE is absent or \"-\") or a built-in example,\n"
    "presses \"Calcule\", and with --draw ticks \"Dessine\".\n"
    "\n"
    "  --example 11|15  load a built-in example from the \"Selected Input\" page\n"
    "  --carbons TEXT   the number of carbons, typed verbatim (default: the largest\n"
    "                   carbon number of the text's complete pairs, or 0)\n"
    "  --bonds TEXT     the number of bonds, typed verbatim (default: the number of\n"
    "                   complete pairs)\n"
    "  --radical TEXT   the radical, typed verbatim (default: what the window holds)\n"
    "  --no-search      do not press \"Calcule\"\n"
    "  --draw           tick \"Dessine\" and print the grid records and the tree\n"
    "  --png FILE       write what the drawing window paints to a PNG file\n"
    "  --scale K        draw that PNG K times as large (1 to 4), lines and\n"
    "                   numbers too, for high-density screens\n"
    "  --svg FILE       write what the drawing window paints to an SVG file, with\n"
    "                   the bonds as lines and the carbon numbers as text\n"
    "  --smiles TEXT    the carbon skeleton of this SMILES in place of FILE: its\n"
    "                   carbons numbered in the order written, one bond per C-C\n"
    "                   bond, the counts set to match\n"
    "  --molecule FILE  the same for a chemistry file: .mol, .sdf, .sd, .smi,\n"
    "                   .smiles, .cdxml, .mol2, .pdb or .ent\n"
    "  --record N       the molecule of that file to take, from 1 (default 1)\n"
    "  --save-molecule FILE  write the skeleton loaded as a hydrocarbon: MOL (.mol),\n"
    "                   SDF (.sdf), canonical SMILES (.smi) or CML (.cml), the\n"
    "                   carbon numbers kept as atom map numbers\n"
    "  --formula-svg FILE  write the skeletal formula of the skeleton loaded to an\n"
    "                   SVG file, each carbon's number beside its vertex\n"
    "  --formula-png FILE  the same as a PNG file (--scale K applies)\n"
    "  --name           print only the preferred IUPAC name of the skeleton loaded\n"
    "                   (none: the reason on standard error, exit status 1)\n"
    "  --lang fr|en     the name, or why NAME cannot be read, in French (the\n"
    "                   default) or in English\n"
    "  --from-name NAME the bond text of the skeleton NAME describes (an alkane or\n"
    "                   a cycloalkane, in English or French), in place of FILE; a\n"
    "                   name that cannot be read: the reason, exit status 1\n"
    "  --explain        with --name, the reasons for the name and the remarks after it\n"
    "  --help           print this help\n"
    "  --version        print the program's version\n"
    "\n"
    "Standard output: the output-log lines added after the greeting. Standard\n"
    "error: what the status bar says of a molecule opened, and each message box\n"
    "as CAPTION: TEXT. Exit status: 0 without a box, 1 when a box was shown (a\n"
    "molecule that cannot be read loads nothing), 2 for a usage error, an\n"
    "unreadable FILE or a picture or molecule file that cannot be written.\n"
    "\n"
    "Example: verzaneur-cli --smiles 'CC(C)CC' --name    prints 2-méthylbutane\n";

namespace {

// A decimal number from 1, digits only, that fits in 64 bits.
std::optional<std::int64_t> PositiveNumber(const std::string& text)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t number = std::stoll(text);
    return number >= 1 ? std::optional<std::int64_t>(number) : std::nullopt;
}

}  // namespace

CliParseResult ParseCliOptions(const std::vector<std::string>& args)
{
    CliParseResult result;
    CliOptions& options = result.options;
    bool scaleGiven = false;
    bool langGiven = false;
    auto fail = [&result](const std::string& message) {
        result.error = message;
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            const std::size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                inlineValue = arg.substr(equals + 1);
                arg.erase(equals);
            }
        }
        auto value = [&](std::optional<std::string>& target) -> bool {
            if (inlineValue) {
                target = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size())
                return false;
            target = args[++i];
            return true;
        };
        auto flag = [&]() { return !inlineValue; };

        if (arg == "--help" && flag()) {
            options.help = true;
        } else if (arg == "--version" && flag()) {
            options.version = true;
        } else if (arg == "--example") {
            std::optional<std::string> text;
            if (!value(text))
                return fail("--example needs a value: 11 or 15");
            if (*text != "11" && *text != "15")
                return fail("--example takes 11 or 15, not '" + *text + "'");
            options.example = *text == "11" ? 11 : 15;
        } else if (arg == "--carbons") {
            if (!value(options.carbons))
                return fail("--carbons needs a value");
        } else if (arg == "--bonds") {
            if (!value(options.bonds))
                return fail("--bonds needs a value");
        } else if (arg == "--radical") {
            if (!value(options.radical))
                return fail("--radical needs a value");
        } else if (arg == "--png") {
            if (!value(options.png))
                return fail("--png needs a file name");
        } else if (arg == "--svg") {
            if (!value(options.svg))
                return fail("--svg needs a file name");
        } else if (arg == "--scale") {
            std::optional<std::string> text;
            if (!value(text))
                return fail("--scale needs a value: 1 to 4");
            if (text->size() != 1 || (*text)[0] < '1' || (*text)[0] > '4')
                return fail("--scale takes 1, 2, 3 or 4, not '" + *text + "'");
            options.scale = (*text)[0] - '0';
            scaleGiven = true;
        } else if (arg == "--smiles") {
            if (!value(options.smiles))
                return fail("--smiles needs a SMILES");
        } else if (arg == "--molecule") {
            if (!value(options.molecule))
                return fail("--molecule needs a file name");
        } else if (arg == "--record") {
            std::optional<std::string> text;
            if (!value(text))
                return fail("--record needs a number: 1 or more");
            const std::optional<std::int64_t> number = PositiveNumber(*text);
            if (!number)
                return fail("--record takes a number from 1, not '" + *text + "'");
            options.record = number;
        } else if (arg == "--save-molecule") {
            if (!value(options.saveMolecule))
                return fail("--save-molecule needs a file name");
        } else if (arg == "--formula-svg") {
            if (!value(options.formulaSvg))
                return fail("--formula-svg needs a file name");
        } else if (arg == "--formula-png") {
            if (!value(options.formulaPng))
                return fail("--formula-png needs a file name");
        } else if (arg == "--from-name") {
            if (!value(options.fromName))
                return fail("--from-name needs a name");
        } else if (arg == "--name" && flag()) {
            options.name = true;
        } else if (arg == "--explain" && flag()) {
            options.explain = true;
        } else if (arg == "--lang") {
            std::optional<std::string> text;
            if (!value(text))
                return fail("--lang needs a value: fr or en");
            if (*text != "fr" && *text != "en")
                return fail("--lang takes fr or en, not '" + *text + "'");
            options.english = *text == "en";
            langGiven = true;
        } else if (arg == "--no-search" && flag()) {
            options.search = false;
        } else if (arg == "--draw" && flag()) {
            options.draw = true;
        } else if (arg == "--") {
            for (++i; i < args.size(); ++i) {
                if (options.file)
                    return fail("only one FILE may be given");
                options.file = args[i];
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return fail("unknown option '" + args[i] + "'");
        } else {
            if (options.file)
                return fail("only one FILE may be given");
            options.file = arg;
        }
    }

    if (scaleGiven && !options.png && !options.formulaPng)
        return fail("--scale is for --png and --formula-png");

    if (options.explain && !options.name)
        return fail("--explain is for --name");
    if (langGiven && !options.name && !options.fromName)
        return fail("--lang is for --name and --from-name");
    if (options.fromName && (options.example || options.file))
        return fail("--from-name cannot be used with --example or a FILE");
    if (options.name && (options.draw || options.png || options.svg || options.radical || !options.search))
        return fail("--name prints the name alone: it cannot be used with --draw, --png, --svg, --radical or --no-search");
    if (options.name && (options.saveMolecule || options.formulaSvg || options.formulaPng))
        return fail("--name prints the name alone: it cannot be used with --save-molecule, --formula-svg or "
                    "--formula-png");
    if (options.example && (options.carbons || options.bonds || options.file))
        return fail("--example cannot be used with --carbons, --bonds or a FILE");
    if (options.smiles && options.molecule)
        return fail("--smiles and --molecule cannot be used together");
    if ((options.smiles || options.molecule) && (options.example || options.file || options.fromName))
        return fail("--smiles and --molecule cannot be used with --example, --from-name or a FILE");
    if ((options.smiles || options.molecule) && (options.carbons || options.bonds))
        return fail("--smiles and --molecule set the counts: they cannot be used with --carbons or --bonds");
    if (options.record && !options.molecule)
        return fail("--record is for --molecule");
    return result;
}
