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

// The record-th molecule of the content (from 1), checked by content.
RecordText RecordOf(std::string_view content, Format format, std::int64_t record);

}  // namespace chem::detail
