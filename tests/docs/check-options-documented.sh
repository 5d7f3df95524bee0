#!/usr/bin/env bash
# Fails when the options a program's --help shows and those its manual page
# lists part ways, or when the README names none of them:
#   bash check-options-documented.sh PROGRAM MANUAL_PAGE README
# An option of --help is a word "--name"; the manual page lists an option
# when a tagged paragraph (.TP) of it begins with that option, so a mere
# mention in another option's text does not count; the README has to name it
# somewhere. Each gap is printed on its own line; the status is 1 if any.
set -uo pipefail
program="$1"
page="$2"
readme="$3"
name="$(basename "$program")"
status=0
gap() { echo "$name: $*"; status=1; }

help="$("$program" --help)" || { echo "$name --help failed"; exit 2; }
options="$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)"
[ -n "$options" ] || { echo "$name --help shows no option"; exit 2; }

# The tags of the manual page's paragraphs, their "\-" read as "-".
listed="$(sed 's/\\-/-/g' "$page" |
  awk 'tag { if (match($0, /^\.(B|BI|BR|IR|RB) +--[a-z][a-z0-9-]*/)) { t = substr($0, RSTART, RLENGTH); sub(/^[^ ]+ +/, "", t); print t } tag = 0 }
       /^\.TP/ { tag = 1 }' | sort -u)"

for option in $options; do
  grep -qxF -- "$option" <<<"$listed" || gap "$option is shown by --help but not listed in $(basename "$page")"
  grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|$)" "$readme" || gap "$option is shown by --help but not named in $(basename "$readme")"
done
for option in $listed; do
  grep -qxF -- "$option" <<<"$options" || gap "$option is listed in $(basename "$page") but --help does not show it"
done
exit "$status"
