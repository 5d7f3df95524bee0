// Names as people type them, each with the skeleton it describes, its
// preferred name and the first rule it breaks. The reader's tests check the
// whole row; tools/check-names-opsin.sh checks the skeleton against OPSIN's.
#pragma once

#include <vector>

namespace naming_test {

// What OPSIN makes of the name: the same skeleton; nothing (it does not read
// that form); or another skeleton, where OPSIN places a prefix cited without
// locant at the chain's end (methylpropane read as butane).
enum class Opsin { Same, Unread, Other };

struct TypedForm {
    const char* row;
    const char* typed;
    const char* smiles;     // the skeleton the name describes
    const char* preferred;  // its preferred name, in English
    const char* englishRule;  // the first rule broken; empty for the preferred name
    const char* frenchRule;
    Opsin opsin;
};

const std::vector<TypedForm>& TypedForms();

}  // namespace naming_test
