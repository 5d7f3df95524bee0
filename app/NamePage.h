// What the page "Nom" and verzaneur-cli --name say of a skeleton's name.
#pragma once

#include "app/Carbone.h"
#include "chem/Molecule.h"
#include "naming/Namer.h"

#include <string>
#include <vector>

enum class NameLanguage { French, English };

// The lines of one language's account: the name (or that there is none),
// then its reasons and remarks.
std::vector<std::string> NameReportLines(const NameText& text, NameLanguage language);

// The skeleton the namer was given, as the chemistry engine takes it.
chem::Skeleton AsChemSkeleton(const TCarboneForm::LoadedSkeleton& skeleton);
