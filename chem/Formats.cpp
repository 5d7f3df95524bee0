#include "chem/Molecule.h"
#include "chem/Text.h"

#include <array>

namespace chem {
namespace {

// The extension after the last dot of the name's last component, in lower case.
std::string ExtensionOf(std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return text::Lower(fileName.substr(dot + 1));
}

template <class Kind, std::size_t n>
std::optional<Kind> Find(const std::array<std::pair<std::string_view, Kind>, n>& table, std::string_view fileName)
{
    const std::string extension = ExtensionOf(fileName);
    for (const auto& [name, kind] : table)
        if (name == extension)
            return kind;
    return std::nullopt;
}

}  // namespace

std::optional<Format> FormatOfFileName(std::string_view fileName)
{
    static constexpr std::array<std::pair<std::string_view, Format>, 11> kTable{{
        {"smi", Format::Smiles},
        {"smiles", Format::Smiles},
        {"txt", Format::Smiles},
        {"mol", Format::MolBlock},
        {"mdl", Format::MolBlock},
        {"sdf", Format::Sdf},
        {"sd", Format::Sdf},
        {"cdxml", Format::Cdxml},
        {"mol2", Format::Mol2},
        {"pdb", Format::Pdb},
        {"ent", Format::Pdb},
    }};
    return Find(kTable, fileName);
}

Format FormatOfPastedText(std::string_view text)
{
    return text::HasLineStarting(text, "M  END") ? Format::MolBlock : Format::Smiles;
}

std::optional<WriteFormat> WriteFormatOfFileName(std::string_view fileName)
{
    static constexpr std::array<std::pair<std::string_view, WriteFormat>, 6> kTable{{
        {"mol", WriteFormat::MolBlock},
        {"sdf", WriteFormat::Sdf},
        {"sd", WriteFormat::Sdf},
        {"smi", WriteFormat::Smiles},
        {"smiles", WriteFormat::Smiles},
        {"cml", WriteFormat::Cml},
    }};
    return Find(kTable, fileName);
}

}  // namespace chem
