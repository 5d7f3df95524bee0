// A MOL block read by RDKit's own table parsers, driven from here: RDKit's
// MolBlockToMol ends, when it does not sanitise, by looking for double bonds'
// stereochemistry with its quick ring search, whose rings are whole paths of
// a walk (quadratic on a ladder of rings: 80 s for one of 10^4 atoms). The
// header and the counts line are read here as RDKit reads them; the atoms,
// bonds and properties by RDKit; sanitisation follows, as for every format.
#include "chem/LibraryMolecule.h"
#include "chem/Text.h"

#include <GraphMol/Conformer.h>
#include <GraphMol/FileParsers/FileParserUtils.h>
#include <RDGeneral/FileParseException.h>

#include <sstream>

namespace chem::detail {
namespace {

[[noreturn]] void Refuse(const std::string& why)
{
    throw RDKit::FileParseException(why);
}

// A count of the counts line: digits and spaces only, as RDKit takes them.
unsigned Count(std::string_view field, unsigned line)
{
    unsigned value = 0;
    bool digits = false;
    for (const char c : field) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9' || value > 100000000)
            Refuse("la ligne des comptes (ligne " + std::to_string(line) + ") ne donne pas les nombres d'atomes et de liaisons");
        value = value * 10 + static_cast<unsigned>(c - '0');
        digits = true;
    }
    return digits ? value : 0;
}

// V3000 tables give their counts inside: an atom or a bond a line at least,
// so counts past the block's lines are refused before RDKit makes room for
// them.
void CheckV3000Counts(std::string_view block)
{
    std::size_t lines = 0;
    for (text::Lines all(block); all.Next();)
        ++lines;
    for (text::Lines all(block); all.Next();) {
        if (!text::StartsWith(all.line, "M  V30 COUNTS"))
            continue;
        std::istringstream fields{std::string(all.line.substr(13))};
        unsigned long long atoms = 0, bonds = 0;
        fields >> atoms >> bonds;
        if (atoms > lines || bonds > lines)
            Refuse("la ligne " + text::Quoted("M  V30 COUNTS") + " annonce plus d'atomes ou de liaisons que le bloc n'a de lignes");
    }
}

}  // namespace

std::unique_ptr<RDKit::RWMol> MolBlockMolecule(const std::string& block)
{
    std::istringstream in(block);
    std::string header[4];
    for (std::string& line : header)
        if (!std::getline(in, line))
            Refuse("le bloc s'arrête avant sa ligne des comptes (ligne 4)");
    std::string& counts = header[3];
    if (!counts.empty() && counts.back() == '\r')
        counts.pop_back();
    if (counts.size() < 6)
        Refuse("la ligne des comptes (ligne 4) est trop courte");
    unsigned atoms = Count(std::string_view(counts).substr(0, 3), 4);
    unsigned bonds = Count(std::string_view(counts).substr(3, 3), 4);
    bool v3000 = false;
    if (counts.size() > 35) {
        const std::string version = counts.substr(34, 5);
        if (version == "V3000")
            v3000 = true;
        else if (version != "V2000")
            Refuse("la ligne des comptes (ligne 4) ne finit pas par V2000 ni V3000");
    }
    if (v3000) {
        if (atoms != 0 || bonds != 0)
            Refuse("un bloc V3000 a des zéros pour comptes sur sa ligne 4");
        CheckV3000Counts(block);
    }
    auto molecule = std::make_unique<RDKit::RWMol>();
    RDKit::Conformer* conformer = nullptr;
    bool chirality = false;
    unsigned line = 4;
    bool complete = false;
    try {
        complete = v3000 ? RDKit::FileParserUtils::ParseV3000CTAB(&in, line, molecule.get(), conformer, chirality, atoms,
                                                                 bonds, true, true)
                         : RDKit::FileParserUtils::ParseV2000CTAB(&in, line, molecule.get(), conformer, chirality, atoms,
                                                                 bonds, true);
    } catch (...) {
        // The conformer is the parser's until it hands it to the molecule.
        delete conformer;
        throw;
    }
    if (!complete)
        Refuse("la ligne " + text::Quoted("M  END") + " manque après la ligne " + std::to_string(line));
    return molecule;
}

}  // namespace chem::detail
