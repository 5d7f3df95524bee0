// The carbon skeleton the engine reads from each line of a SMILES file,
// printed as tools/chem-skeletons.py prints RDKit's own reading of it:
// "k a-b c-d ..." (carbons, then bonds in order), or "refused".
#include "chem/Molecule.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: chem_print_skeletons FILE.smi\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "chem_print_skeletons: cannot open " << argv[1] << "\n";
        return 2;
    }
    std::string line;
    while (std::getline(in, line)) {
        const chem::ReadResult result = chem::ReadMolecule(line, chem::Format::Smiles);
        if (!result.read) {
            std::cout << "refused\n";
            continue;
        }
        std::cout << result.skeleton.carbons;
        for (const auto& [a, b] : result.skeleton.bonds)
            std::cout << ' ' << a << '-' << b;
        std::cout << '\n';
    }
    return 0;
}
