// The two built-in example molecules.
#pragma once

#include <array>
#include <span>

struct ExampleMolecule {
    std::span<const char* const> lines;  // the bond text, line by line
    const char* carbons;
    const char* bonds;
    const char* radical;
};

extern const ExampleMolecule kExample11;
extern const ExampleMolecule kExample15;
