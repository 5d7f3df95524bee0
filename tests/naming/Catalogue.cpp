// Prints every small skeleton with its names for the structure check:
//   verzaneur_naming_catalogue names   lines "canonical<TAB>english<TAB>french"
//   verzaneur_naming_catalogue canon   reads SMILES lines, prints their canonical forms
#include "Skeletons.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "names";
    if (mode == "canon") {
        std::string line;
        while (std::getline(std::cin, line))
            std::cout << naming_test::CanonicalForm(naming_test::FromSmiles(line)) << '\n';
        return 0;
    }
    for (const naming_test::Skeleton& s : naming_test::AllSkeletons(12, 9)) {
        const naming_test::Names names = naming_test::NameOf(s);
        std::cout << naming_test::CanonicalForm(s) << '\t' << names.english << '\t' << names.french << '\n';
    }
    return 0;
}
