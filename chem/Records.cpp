#include "chem/Records.h"
#include "chem/Text.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace chem {
namespace {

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
        if (text::StartsWith(lines.line, detail::kMol2Molecule)) {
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

// A ChemDraw page holds its molecules as fragments, and RDKit reads those
// that are the page's own children: not those of a group, nor a fragment
// inside a fragment (the expansion of an abbreviation). The elements open
// are followed by name, the content scanned once.
std::int64_t CdxmlFragments(std::string_view content)
{
    std::vector<std::string_view> open;
    std::unordered_map<std::string_view, std::int64_t> opened;  // how many of each name are open
    std::int64_t fragments = 0;
    for (std::size_t at = content.find('<'); at != std::string_view::npos; at = content.find('<', at + 1)) {
        const std::size_t end = content.find('>', at);
        if (end == std::string_view::npos)
            break;
        std::string_view tag = content.substr(at + 1, end - at - 1);
        if (tag.empty() || tag.front() == '?' || tag.front() == '!')
            continue;
        const bool closing = tag.front() == '/';
        const bool empty = tag.back() == '/';
        if (closing)
            tag.remove_prefix(1);
        const std::string_view name = tag.substr(0, std::min(tag.find_first_of(" \t\r\n/"), tag.size()));
        if (closing) {
            // Up to the element it closes, whatever was left open inside it;
            // a name not open closes nothing, and is not looked for.
            if (opened[name] == 0)
                continue;
            while (open.back() != name) {
                --opened[open.back()];
                open.pop_back();
            }
            --opened[name];
            open.pop_back();
            continue;
        }
        if (name == "fragment" && !open.empty() && open.back() == "page")
            ++fragments;
        if (!empty) {
            open.push_back(name);
            ++opened[name];
        }
    }
    return fragments;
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

RecordText RecordOf(std::string_view content, Format format, std::int64_t record, std::int64_t records)
{
    RecordText out;
    out.error = ContentProblem(content, format);
    if (!out.error.empty())
        return out;
    if (records == 0) {
        switch (format) {
        case Format::Smiles: out.error = "Le SMILES est vide."; break;
        case Format::Sdf: out.error = "Le fichier SDF est vide : il ne contient aucune molécule."; break;
        case Format::Mol2:
            out.error = "Le contenu n'a pas de ligne " + text::Quoted(detail::kMol2Molecule) + " : ce n'est pas un fichier Mol2.";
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
        break;
    case Format::Mol2:
        ForEachMol2Record(content, take);
        break;
    case Format::MolBlock:
    case Format::Cdxml:
    case Format::Pdb:
        out.text = content;
        break;
    }
    out.error = RecordProblem(out.text, format, record);
    if (!out.error.empty())
        out.text = {};
    return out;
}

}  // namespace detail
}  // namespace chem
