// Compiled as the code that links the chemistry engine is: RDKit's headers
// stay the engine's own, and its header compiles without them.
#include "chem/Molecule.h"

#if __has_include(<GraphMol/ROMol.h>) || __has_include(<RDGeneral/RDLog.h>)
#error "an RDKit header is on the include path of the engine's users"
#endif
