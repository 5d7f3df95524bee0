#!/usr/bin/env bash
# Reads every name the naming engine gives to the small skeletons (every
# acyclic one of 1 to 12 carbons, every monocyclic one of up to 9), English
# and French, back to a structure with OPSIN, and checks it is the skeleton
# named. OPSIN checks the structure only; which name is preferred is for the
# engine's own tables.
# With FORMS (build/tests/naming/verzaneur_name_forms), it checks instead the
# names as people type them, from the name reader's tests: the skeleton OPSIN
# builds from each must be the one the reader builds. Forms OPSIN is known
# not to read (tertiobutyl, méthyle), or to read otherwise (a prefix cited
# without locant put at the chain's end: methylpropane as butane), are listed
# with what OPSIN made of them, and not compared.
#   tools/check-names-opsin.sh [CATALOGUE [FORMS]]   (default build/tests/naming/verzaneur_naming_catalogue)
# Exits 77 (skipped) when Java or OPSIN is missing: tools/setup-debian.sh --opsin.
set -euo pipefail
catalogue="${1:-build/tests/naming/verzaneur_naming_catalogue}"
forms="${2:-}"
jar=""
for candidate in /usr/share/java/opsin-cli.jar /usr/share/java/opsin.jar; do
  if [ -f "$candidate" ]; then jar="$candidate"; break; fi
done
if ! command -v java >/dev/null 2>&1 || [ -z "$jar" ]; then
  echo "check-names-opsin.sh: Java or OPSIN is not installed; skipped" >&2
  # CI sets VERZANEUR_REQUIRE_OPSIN, so that the check cannot pass by skipping.
  [ -n "${VERZANEUR_REQUIRE_OPSIN:-}" ] && exit 1
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Reads the names of $work/names with OPSIN into $work/read, one canonical
# form a line ("?" for a name OPSIN cannot read).
read_back() {
  # One SMILES a line, an empty line for a name OPSIN cannot read.
  java -jar "$jar" -osmi <"$work/names" >"$work/smiles" 2>"$work/opsin.log"
  "$catalogue" canon <"$work/smiles" >"$work/read"
  if [ "$(wc -l <"$work/read")" -ne "$(wc -l <"$work/names")" ]; then
    echo "OPSIN gave $(wc -l <"$work/read") structures for $(wc -l <"$work/names") names" >&2
    return 1
  fi
}

status=0
if [ -n "$forms" ]; then
  "$forms" >"$work/list"
  cut -f2 "$work/list" >"$work/names"
  read_back || exit 1
  paste "$work/list" "$work/read" >"$work/compared"
  failures="$(awk -F'\t' '$3 == "same" && $1 != $4 { print "  " $2 " read as " $4 " (the reader builds " $1 ")" }' "$work/compared")"
  if [ -n "$failures" ]; then
    echo "typed forms OPSIN built another skeleton from than the reader:" >&2
    echo "$failures" >&2
    status=1
  fi
  awk -F'\t' '$3 != "same" { print "  not compared (" $3 "): " $2 " read by OPSIN as " $4 ", by the reader as " $1 }' "$work/compared"
  echo "typed forms: $(awk -F'\t' '$3 == "same"' "$work/compared" | wc -l) compared, $(printf '%s' "$failures" | grep -c . || true) read otherwise"
  exit "$status"
fi

"$catalogue" names >"$work/list"
cut -f1 "$work/list" >"$work/expected"
for column in 2:english 3:french; do
  field="${column%%:*}"
  language="${column#*:}"
  cut -f"$field" "$work/list" >"$work/names"
  total="$(wc -l <"$work/names")"
  if ! read_back; then
    status=1
    continue
  fi
  failures="$(paste "$work/expected" "$work/read" "$work/names" | awk -F'\t' '$1 != $2 { print "  " $3 " read as " $2 " (expected " $1 ")" }')"
  if [ -n "$failures" ]; then
    echo "$language names OPSIN did not read back to their skeleton:" >&2
    echo "$failures" >&2
    status=1
  fi
  echo "$language: $total names, $(printf '%s' "$failures" | grep -c . || true) not read back"
done
exit "$status"
