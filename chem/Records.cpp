#include "chem/Records.h"
#include "chem/Text.h"

#include <functional>

namespace chem {
namespace {

constexpr std::string_view kMol2Molecule = "@<TRIPOS>MOLECULE";

bool IsSdfEnd(std::string_view line)
{
    return text::StartsWith(line, "$$$$") && text::IsBlank(line.substr(4));
}

// Each ForEach…Record hands found() the records of a content in turn, until
// found() returns false. An SD record ends at a line "$$$$", a blank one is
// none; a Mol2 record starts at a line "@<TRIPOS>MOLECULE"; a SMILES record
// is a line that is not blank, without the spaces around it.
void ForEachSdRecord(std::string_view content, const std::function<bool(std::string_view)>& found)
{
    std::size_t begin = 0;
    for (text::Lines lines(content); lines.Next();)
        if (IsSdfEnd(lines.line)) {
            const std::string_view record = content.substr(begin, lines.begin - begin);
            begin = lines.end;
            if (!text::IsBlank(record) && !found(record))
                return;
        }
    const std::string_view last = content.substr(begin);
    if (!text::IsBlank(last))
        found(last);
}

void ForEachMol2Record(std::string_view content, const std::function<bool(std::string_view)>& found)
{
    std::size_t begin = std::string_view::npos;
    for (text::Lines lines(content); lines.Next();)
        if (text::StartsWith(lines.line, kMol2Molecule)) {
            if (begin != std::string_view::npos && !found(content.substr(begin, lines.begin - begin)))
                return;
            begin = lines.begin;
        }
    if (begin != std::string_view::npos)
        found(content.substr(begin));
}

void ForEachSmilesRecord(std::string_view content, const std::function<bool(std::string_view)>& found)
{
    for (text::Lines lines(content); lines.Next();)
        if (!text::IsBlank(lines.line) && !found(text::Trimmed(lines.line)))
            return;
}

// A ChemDraw page holds its molecules as fragments, and a fragment may hold
// others (the expansion of an abbreviation): the outermost are the molecules.
std::int64_t CdxmlFragments(std::string_view content)
{
    constexpr std::string_view kOpen = "<fragment";
    constexpr std::string_view kClose = "</fragment";
    std::int64_t depth = 0;
    std::int64_t outermost = 0;
    for (std::size_t at = content.find('<'); at != std::string_view::npos; at = content.find('<', at + 1)) {
        const std::string_view tag = content.substr(at);
        const auto endsName = [&](std::size_t length) {
            return tag.size() > length && (tag[length] == '>' || tag[length] == '/' || tag[length] == ' ' ||
                                           tag[length] == '\t' || tag[length] == '\r' || tag[length] == '\n');
        };
        if (text::StartsWith(tag, kClose) && endsName(kClose.size())) {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (text::StartsWith(tag, kOpen) && endsName(kOpen.size())) {
            const std::size_t close = tag.find('>');
            const bool empty = close != std::string_view::npos && close > 0 && tag[close - 1] == '/';
            if (depth == 0)
                ++outermost;
            if (!empty)
                ++depth;
        }
    }
    return outermost;
}

// What tells a content of a format that holds one molecule, or whose records
// RDKit finds itself, from another.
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

}  // namespace

std::int64_t CountRecords(std::string_view content, Format format)
{
    std::int64_t count = 0;
    const auto counted = [&](std::string_view) {
        ++count;
        return true;
    };
    switch (format) {
    case Format::Smiles:
        ForEachSmilesRecord(content, counted);
        return count;
    case Format::Sdf:
        ForEachSdRecord(content, counted);
        return count;
    case Format::Mol2:
        ForEachMol2Record(content, counted);
        return count;
    case Format::Cdxml:
        return CdxmlFragments(content);
    case Format::MolBlock:
    case Format::Pdb:
        return 1;
    }
    return 0;
}

namespace detail {

RecordText RecordOf(std::string_view content, Format format, std::int64_t record)
{
    RecordText out;
    out.error = ContentProblem(content, format);
    if (!out.error.empty())
        return out;
    const std::int64_t records = CountRecords(content, format);
    if (records == 0) {
        switch (format) {
        case Format::Smiles: out.error = "Le SMILES est vide."; break;
        case Format::Sdf: out.error = "Le fichier SDF est vide : il ne contient aucune molécule."; break;
        case Format::Mol2:
            out.error = "Le contenu n'a pas de ligne " + text::Quoted(kMol2Molecule) + " : ce n'est pas un fichier Mol2.";
            break;
        case Format::Cdxml:
            out.error = "Le fichier CDXML ne contient aucun fragment, donc aucune molécule.";
            break;
        case Format::MolBlock:
        case Format::Pdb: break;
        }
        return out;
    }
    if (record < 1 || record > records) {
        out.error = "La molécule " + std::to_string(record) + " n'existe pas : le contenu en compte " +
                    text::Number(records) + ".";
        return out;
    }
    std::int64_t seen = 0;
    const auto take = [&](std::string_view text) {
        if (++seen < record)
            return true;
        out.text = text;
        return false;
    };
    switch (format) {
    case Format::Smiles:
        ForEachSmilesRecord(content, take);
        break;
    case Format::Sdf:
        ForEachSdRecord(content, take);
        if (!text::HasLineStarting(out.text, "M  END"))
            out.error = "La molécule " + std::to_string(record) + " du fichier SDF n'a pas de ligne " + text::Quoted("M  END") +
                        " : ce n'est pas un enregistrement SDF.";
        break;
    case Format::Mol2:
        ForEachMol2Record(content, take);
        if (!text::HasLineStarting(out.text, "@<TRIPOS>ATOM"))
            out.error = "La molécule " + std::to_string(record) + " du fichier Mol2 n'a pas de section " +
                        text::Quoted("@<TRIPOS>ATOM") + " : elle n'a aucun atome.";
        break;
    case Format::MolBlock:
    case Format::Cdxml:
    case Format::Pdb:
        out.text = content;
        break;
    }
    if (!out.error.empty())
        out.text = {};
    return out;
}

}  // namespace detail
}  // namespace chem
