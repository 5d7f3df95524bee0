#!/usr/bin/python3
# The carbon skeleton of each line of a SMILES file, as RDKit's Python module
# reads it with its default settings: the carbons numbered 1 to k in the
# line's atom order, the C-C bonds in its bond order, printed "k a-b c-d ...";
# "refused" for a line RDKit cannot read or a molecule without carbon.
# tests/chem/PrintSkeletons.cpp prints the program's reading the same way, and
# tools/check-chem-skeletons.sh compares the two. Run with Debian's python
# (/usr/bin/python3), which has python3-rdkit.
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

with open(sys.argv[1], "rb") as smiles_file:
    for raw in smiles_file:
        line = raw.decode("utf-8", errors="replace").strip(" \t\r\n\f\v")
        molecule = Chem.MolFromSmiles(line) if line else None
        carbons = {}
        if molecule is not None:
            for atom in molecule.GetAtoms():
                if atom.GetAtomicNum() == 6:
                    carbons[atom.GetIdx()] = len(carbons) + 1
        if not carbons:
            print("refused")
            continue
        bonds = []
        for bond in molecule.GetBonds():
            a, b = bond.GetBeginAtomIdx(), bond.GetEndAtomIdx()
            if a in carbons and b in carbons:
                bonds.append(f"{carbons[a]}-{carbons[b]}")
        print(" ".join([str(len(carbons))] + bonds))
