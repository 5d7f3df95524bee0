// What a content must show to be read as its format, and what RDKit must
// not be given: contents it reads in quadratic time, or on which it crashes
// or hangs (found by fuzzing its readers; each check says which).
#include "chem/Records.h"
#include "chem/Text.h"

#include <charconv>
#include <optional>
#include <vector>

namespace chem::detail {
namespace {

// RDKit's CDXML reader finds each bond by its index, a walk over the bonds
// before it: reading is quadratic in the bonds, a second at 20,000, half a
// minute at 100,000.
constexpr std::int64_t kCdxmlBondLimit = 20000;

// A whole number as a Mol2 field gives it, sign included; nothing when the
// field is not one.
std::optional<long long> Integer(std::string_view field)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > at)
            fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// RDKit's Mol2 reader, in 2022.09, loops for ever on a negative count of
// atoms on the molecule's counts line, and reads past its atoms for a bond
// to an atom number outside 1 to that count (a crash when far enough): both
// refused here, and counts past the record's lines with them (room would be
// made for them).
std::string Mol2Problem(std::string_view text, std::int64_t record)
{
    const std::string which = "La molécule " + std::to_string(record) + " du fichier Mol2";
    if (!text::HasLineStarting(text, "@<TRIPOS>ATOM"))
        return which + " n'a pas de section " + text::Quoted("@<TRIPOS>ATOM") + " : elle n'a aucun atome.";
    std::int64_t lines = 0;
    for (text::Lines all(text); all.Next();)
        ++lines;
    text::Lines all(text);
    all.Next();  // @<TRIPOS>MOLECULE
    all.Next();  // the name
    std::optional<long long> atoms;
    if (all.Next()) {
        const auto fields = Fields(all.line);
        for (std::size_t i = 0; i < fields.size() && i < 2; ++i) {
            const auto count = Integer(fields[i]);
            if (count && (*count < 0 || *count > lines))
                return which + " annonce " + std::string(fields[i]) + (i == 0 ? " atomes" : " liaisons") +
                       " sur sa ligne des comptes, pour " + text::Number(lines) + " lignes.";
            if (i == 0)
                atoms = count;
        }
    }
    bool bonds = false;
    for (text::Lines rest(text); rest.Next();) {
        if (text::StartsWith(rest.line, "@<TRIPOS>")) {
            bonds = text::StartsWith(rest.line, "@<TRIPOS>BOND");
            continue;
        }
        if (!bonds || !atoms)
            continue;
        const auto fields = Fields(rest.line);
        for (std::size_t i = 1; i < fields.size() && i < 3; ++i)
            if (const auto atom = Integer(fields[i]); atom && (*atom < 1 || *atom > *atoms))
                return which + " a une liaison " + std::string(fields[0]) + " à l'atome " + std::string(fields[i]) +
                       " : ses atomes sont numérotés de 1 à " + std::to_string(*atoms) + ".";
    }
    return {};
}

}  // namespace

std::string ContentProblem(std::string_view content, Format format)
{
    switch (format) {
    case Format::MolBlock:
        if (!text::HasLineStarting(content, "M  END"))
            return "Le contenu n'a pas de ligne " + text::Quoted("M  END") + " : ce n'est pas un bloc MOL.";
        break;
    case Format::Cdxml:
        if (content.find("<CDXML") == std::string_view::npos)
            return "Le contenu n'a pas d'élément " + text::Quoted("<CDXML>") + " : ce n'est pas un fichier CDXML.";
        if (const std::int64_t bonds = text::CountTags(content, "<b"); bonds > kCdxmlBondLimit)
            return "Le fichier CDXML a " + text::Number(bonds) + " liaisons : au plus " + text::Number(kCdxmlBondLimit) +
                   " sont lues dans ce format (enregistrez la molécule en MOL ou SDF pour davantage).";
        break;
    case Format::Pdb:
        if (!text::HasLineStarting(content, "ATOM  ") && !text::HasLineStarting(content, "HETATM"))
            return "Le contenu n'a aucune ligne " + text::Quoted("ATOM") + " ni " + text::Quoted("HETATM") +
                   " : ce n'est pas un fichier PDB.";
        break;
    case Format::Smiles:
    case Format::Sdf:
    case Format::Mol2:
        break;
    }
    return {};
}

std::string RecordProblem(std::string_view text, Format format, std::int64_t record)
{
    switch (format) {
    case Format::Sdf:
        if (!text::HasLineStarting(text, "M  END"))
            return "La molécule " + std::to_string(record) + " du fichier SDF n'a pas de ligne " + text::Quoted("M  END") +
                   " : ce n'est pas un enregistrement SDF.";
        break;
    case Format::Mol2:
        return Mol2Problem(text, record);
    case Format::Smiles:
    case Format::MolBlock:
    case Format::Cdxml:
    case Format::Pdb:
        break;
    }
    return {};
}

}  // namespace chem::detail
