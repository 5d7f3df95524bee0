// What the status bar says of a molecule opened: the skeleton taken, the
// molecule of the file it comes from, and what it left out.
#pragma once

#include "chem/Molecule.h"

#include <cstdint>
#include <string>

// "12 molécules", "1 molécule".
std::string Molecules(std::int64_t count);
// "lot.sdf, molécule 3 sur 12 : 9 atomes ignorés (1 autre que le carbone,
// 8 hydrogènes), 2 liaisons multiples comptées simples", or the counts
// "hexane.smi : 6 carbones, 5 liaisons" when nothing was left out.
std::string OpenReport(const std::string& source, const chem::ReadResult& result);
