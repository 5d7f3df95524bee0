#!/usr/bin/env bash
# Checks what installing Verzaneur brings: the desktop entry, the metainfo and
# the manual pages validate; an install into a staging folder holds exactly
# the expected files and runs; the Debian package has its metadata and files,
# installs with dpkg and runs from /usr/bin (it is removed again afterwards).
#   bash tools/check-install.sh [BUILD_DIR]   (default: build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
id=org.verzaneur.verzaneur
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

version="$("$build/cli/verzaneur-cli" --version)"
version="${version#verzaneur-cli }"

# Every file an install holds, below its prefix.
expected_files() {
  sort <<LIST
bin/verzaneur
bin/verzaneur-cli
share/applications/$id.desktop
share/doc/verzaneur/copyright
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/verzaneur-cli.1.gz
share/man/man1/verzaneur.1.gz
share/metainfo/$id.metainfo.xml
LIST
}

# What the 11-carbon example writes to the log, trailing spaces included.
expected_example_log() {
  printf '%s\n' "" "Affiche liaisons existantes de la molécule" \
    "1-2  2-3  3-4  4-5  4-8  5-6  6-7  6-9  8-10  10-11  " "" \
    "Nouvelle recherche à partir de 1, Selected input" "___Verzane :" \
    "1-2  2-3  3-4  4-5  5-6  6-7  " "1-2  2-3  3-4  4-5  5-6  6-9  " "1-2  2-3  3-4  4-8  8-10  10-11  "
}

echo "-- staged install"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
prefix="$work/stage/usr"
diff -u <(expected_files) <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
  fail "the staged install does not hold exactly the expected files"
diff -u <(expected_example_log) <("$prefix/bin/verzaneur-cli" --example 11) ||
  fail "the staged verzaneur-cli --example 11 does not print the example's log"
[ "$("$prefix/bin/verzaneur" --version)" = "verzaneur $version" ] || fail "the staged verzaneur --version"

echo "-- desktop entry and metainfo"
report="$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1)" || fail "$report"
# Hints (such as two main categories, which is what is wanted) do not fail.
if grep -vE ': hint: ' <<<"$report" | grep -q .; then fail "desktop-file-validate: $report"; fi
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

echo "-- manual pages"
for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man -l $(basename "$page"): $warnings"
done

echo "-- Debian package"
rm -f "$build"/verzaneur_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/verzaneur_"$version"_*.deb)"
info="$(dpkg-deb --info "$deb")"
for field in "Package: verzaneur" "Version: $version" "Section: science" "Maintainer: .+" \
             "Depends: .*libqt6widgets6" "Depends: .*libqt6svg6" "Description: .+"; do
  grep -qE "^ $field" <<<"$info" || fail "dpkg-deb --info has no '$field'"
done
diff -u <(expected_files | sed 's|^|./usr/|') \
        <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort) ||
  fail "the package does not hold exactly the expected files"
dpkg-deb -x "$deb" "$work/deb"
for program in verzaneur verzaneur-cli; do
  file -b "$work/deb/usr/bin/$program" | grep -q 'ELF.*, stripped' || fail "$program is not a stripped ELF program"
done

echo "-- dpkg -i"
$SUDO dpkg -i "$deb" >/dev/null
trap '$SUDO dpkg -r verzaneur >/dev/null; rm -rf "$work"' EXIT
[ "$(/usr/bin/verzaneur-cli --version)" = "verzaneur-cli $version" ] || fail "/usr/bin/verzaneur-cli --version"
echo "check-install: all passed for $(basename "$deb")"
