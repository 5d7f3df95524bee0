// Where each molecule of a content lies, found by reading lines and tags,
// and whether the content is of the format its name gives.
#pragma once

#include "chem/Molecule.h"

#include <string>
#include <string_view>

namespace chem::detail {

struct RecordText {
    std::string_view text;  // what RDKit reads: the record alone, or the whole content (CDXML, MOL, PDB)
    std::string error;      // in French: no such record, or not of the format
};

inline constexpr std::string_view kMol2Molecule = "@<TRIPOS>MOLECULE";

// Why the content is not of its format, or is a kind of content RDKit
// reads too slowly or not safely, in French; empty when it may be read.
std::string ContentProblem(std::string_view content, Format format);
// The same for one record of it (an SD record, a Mol2 molecule).
std::string RecordProblem(std::string_view text, Format format, std::int64_t record);

// The record-th molecule of the content (from 1) of the records that
// CountRecords counts in it, checked by content.
RecordText RecordOf(std::string_view content, Format format, std::int64_t record, std::int64_t records);

}  // namespace chem::detail
