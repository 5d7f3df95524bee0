// Chemistry files and SMILES in and out: the carbon skeleton of a molecule
// read from what chemists exchange, and a skeleton written back as the
// hydrocarbon it stands for. Nothing here knows of windows, and nothing of
// the chemistry library behind it shows through this header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chem {

// A carbon skeleton as the window holds it: the carbons 1 to carbons (the
// count the user gave), and the bonds as pairs of carbon numbers, which may
// name carbons past that count, or numbers no carbon can have (0, negative).
struct Skeleton {
    std::int64_t carbons = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> bonds;
};

// The formats read. Files are told apart by their extension, and the
// content is checked to be of that format before it is read.
enum class Format { Smiles, MolBlock, Sdf, Cdxml, Mol2, Pdb };
// The formats written.
enum class WriteFormat { MolBlock, Sdf, Smiles, Cml };

// By extension, in any case: .smi .smiles .txt → SMILES, .mol .mdl → MOL,
// .sdf .sd → SDF, .cdxml, .mol2, .pdb .ent; nothing for others.
std::optional<Format> FormatOfFileName(std::string_view fileName);
// What was pasted: a MOL block (a line "M  END"), else SMILES.
Format FormatOfPastedText(std::string_view text);
// By extension: .mol → MOL, .sdf .sd → SDF, .smi .smiles → SMILES, .cml.
std::optional<WriteFormat> WriteFormatOfFileName(std::string_view fileName);

// What the skeleton left out of the molecule read.
struct ReadReport {
    std::int64_t hydrogens = 0;      // hydrogen atoms given in the file
    std::int64_t otherAtoms = 0;     // atoms neither carbon nor hydrogen
    std::int64_t multipleBonds = 0;  // double, triple and aromatic C–C bonds, each one bond here
    std::int64_t record = 1;         // the molecule taken, from 1
    std::int64_t records = 1;        // how many the content holds
    // The carbons kept the numbers written on them (atom map numbers, one
    // per carbon, all different, 1 to kSkeletonLimit), as in a file this
    // program saved; carbons is then the largest.
    bool numberedByMaps = false;
};

struct ReadResult {
    bool read = false;
    // Carbons numbered 1 to k in the file's atom order (or by their map
    // numbers), one bond per C–C bond in the file's bond order; carbons = k.
    Skeleton skeleton;
    ReadReport report;  // on a refusal, only record and records are set
    std::string error;  // why nothing was read, in French
};

// The molecules the content holds: SD records, SMILES lines that are not
// blank, the fragments of CDXML pages, Mol2 molecules; 1 for a MOL block or
// a PDB entry. Cheap: no molecule is built.
std::int64_t CountRecords(std::string_view content, Format format);
// The skeleton of one molecule of the content (record from 1). The molecule
// is checked as RDKit sanitises it (valences, aromatic rings with a Kekulé
// form), and refused with RDKit's reason; past 200 rings only the valences
// are checked, RDKit's ring perception taking minutes beyond. Refused before
// RDKit reads them: a CDXML file of more than 20,000 bonds (RDKit's reader
// is quadratic in them), and the Mol2 counts and bonds that crash it.
ReadResult ReadMolecule(std::string_view content, Format format, std::int64_t record = 1);

// A whole file, refused with a French message when it cannot be read or is
// larger than maxBytes.
struct FileContent {
    bool read = false;
    std::string content;
    std::string error;
};
FileContent ReadFileContent(const std::string& path, std::uint64_t maxBytes);

// A point of a 2D drawing, in ångströms, y upward.
struct Point {
    double x = 0;
    double y = 0;
};

// Why no hydrocarbon has this skeleton, naming the carbon or the bond: no
// carbon at all; else the first bond naming a number below 1 or a carbon
// bonded to itself; else the first repeat of a bond, in either order; else
// the carbon with more than four bonds whose fifth comes first. In French;
// empty when one has. The hydrocarbon's carbons are 1 to carbons and every
// number the bonds name, in increasing order. It takes time for the bonds
// (sorting them), none for the count of carbons.
std::string HydrocarbonProblem(const Skeleton& skeleton);

struct WriteResult {
    bool written = false;
    std::string text;   // the file's content
    std::string error;  // in French
};
// The skeleton as a hydrocarbon (each carbon with its implicit hydrogens),
// the carbon numbers kept as atom map numbers. at, when given, holds each
// carbon's point, indexed by carbon number (a carbon past its end is put at
// the origin); otherwise the points are laid out by DepictSkeleton when the
// skeleton has at most kDepictionLimit carbons, else all zero.
// MOL is V2000 up to 999 atoms and bonds (and numbers up to 999, V2000's
// columns), V3000 beyond. SMILES is canonical when CanonicalSmiles makes
// one (and RDKit can write it: not with more than 99 rings open at once);
// else, where the canonical order would take seconds, it follows the
// carbons' numbers (each piece from its lowest number, the lowest neighbour
// first). CML is RDKit's, which keeps no map numbers: its atoms come in
// increasing order of number.
WriteResult WriteSkeleton(const Skeleton& skeleton, WriteFormat format, const std::vector<Point>* at = nullptr);

// The canonical SMILES of the skeleton as a hydrocarbon, without numbers.
struct SmilesResult {
    bool made = false;
    std::string smiles;
    std::string error;  // in French: not a hydrocarbon, or too large
};
SmilesResult CanonicalSmiles(const Skeleton& skeleton);

// The skeletal formula's layout: each carbon's point (zig-zag chains, rings
// as polygons), in ångströms, y upward, for the carbons in increasing order.
struct Depiction {
    bool made = false;
    std::vector<std::pair<std::int64_t, Point>> points;  // carbon number, point
    std::string error;  // in French: not a hydrocarbon, or too large
};
Depiction DepictSkeleton(const Skeleton& skeleton);

// Beyond these, the chemistry library's canonical order and its layout take
// seconds to minutes: the window and the files say so instead.
inline constexpr std::int64_t kCanonicalSmilesLimit = 10000;
inline constexpr std::int64_t kDepictionLimit = 1000;
// Nor does the canonical order come quickly for a long system of fused
// rings: a ring system (what is left joined once every bond on no ring is
// cut) of more carbons than this has no canonical SMILES here.
inline constexpr std::int64_t kCanonicalRingSystemLimit = 1000;
// The largest carbon number a written file, a canonical SMILES or a layout
// takes: a skeleton past it is refused as too large, before any work.
inline constexpr std::int64_t kSkeletonLimit = 1000000;

}  // namespace chem
