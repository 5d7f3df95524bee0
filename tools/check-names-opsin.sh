#!/usr/bin/env bash
# Reads every name the naming engine gives to the small skeletons (every
# acyclic one of 1 to 12 carbons, every monocyclic one of up to 9), English
# and French, back to a structure with OPSIN, and checks it is the skeleton
# named. OPSIN checks the structure only; which name is preferred is for the
# engine's own tables.
#   tools/check-names-opsin.sh [CATALOGUE]   (default build/tests/naming/verzaneur_naming_catalogue)
# Exits 77 (skipped) when Java or OPSIN is missing: tools/setup-debian.sh --opsin.
set -euo pipefail
catalogue="${1:-build/tests/naming/verzaneur_naming_catalogue}"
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
"$catalogue" names >"$work/list"
cut -f1 "$work/list" >"$work/expected"
status=0
for column in 2:english 3:french; do
  field="${column%%:*}"
  language="${column#*:}"
  cut -f"$field" "$work/list" >"$work/names"
  # One SMILES a line, an empty line for a name OPSIN cannot read.
  java -jar "$jar" -osmi <"$work/names" >"$work/smiles" 2>"$work/opsin.log"
  "$catalogue" canon <"$work/smiles" >"$work/read"
  total="$(wc -l <"$work/names")"
  if [ "$(wc -l <"$work/read")" -ne "$total" ]; then
    echo "OPSIN gave $(wc -l <"$work/read") structures for $total $language names" >&2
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
