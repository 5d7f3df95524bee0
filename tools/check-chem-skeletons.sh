#!/usr/bin/env bash
# The engine's skeleton of every line of a SMILES file against RDKit's Python
# module's: the same carbons in the same order and the same bonds, or both
# refusing. Fails at the first line where they differ, and shows it.
#   tools/check-chem-skeletons.sh PRINT_SKELETONS FILE.smi
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:?the chem_print_skeletons program}"
smiles="${2:?a SMILES file}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Debian's python has python3-rdkit; another python3 first on PATH may not.
/usr/bin/python3 "$here/chem-skeletons.py" "$smiles" >"$work/python" || { echo "chem-skeletons.py failed"; exit 1; }
"$program" "$smiles" >"$work/engine" || { echo "$program failed"; exit 1; }
lines=$(wc -l <"$work/python")
if [ "$lines" -eq 0 ] || [ "$lines" -ne "$(awk 'END { print NR }' "$smiles")" ]; then
  echo "chem-skeletons.py printed $lines lines for $(awk 'END { print NR }' "$smiles") in $smiles"
  exit 1
fi
if ! cmp -s "$work/python" "$work/engine"; then
  n=$(diff "$work/python" "$work/engine" | grep -m1 -oE '^[0-9]+')
  echo "line $n of $smiles: $(sed -n "${n}p" "$smiles")"
  echo "  RDKit's Python module: $(sed -n "${n}p" "$work/python")"
  echo "  the engine:            $(sed -n "${n}p" "$work/engine")"
  exit 1
fi
echo "$lines lines, the same skeletons"
