#!/usr/bin/env bash
# Checks what installing Verzaneur brings: the desktop entry, the metainfo and
# the manual pages validate; a stripped install into a staging folder holds
# exactly the expected files and runs; the Debian package, built apart with
# Debian's own build flags, has its metadata and files, passes lintian,
# installs with dpkg and runs from /usr/bin (it is removed again afterwards).
#   bash tools/check-install.sh [BUILD_DIR [PACKAGE_BUILD_DIR]]
# BUILD_DIR (default: build) is built already; PACKAGE_BUILD_DIR (default:
# build-package) is configured and built here.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
package_build="$(realpath -m "${2:-build-package}")"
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
share/doc/verzaneur/changelog.gz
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

stripped() { local kind; kind="$(file -b "$1")"; grep -q 'ELF.*, stripped' <<<"$kind"; }

# What the README tells a user to run, into a staging folder.
echo "-- staged install (--strip)"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --strip >/dev/null
prefix="$work/stage/usr"
diff -u <(expected_files) <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
  fail "the staged install does not hold exactly the expected files"
for program in verzaneur verzaneur-cli; do
  stripped "$prefix/bin/$program" || fail "the staged $program is not stripped: $(file -b "$prefix/bin/$program")"
done
diff -u <(expected_example_log) <("$prefix/bin/verzaneur-cli" --example 11) ||
  fail "the staged verzaneur-cli --example 11 does not print the example's log"
[ "$("$prefix/bin/verzaneur" --version)" = "verzaneur $version" ] || fail "the staged verzaneur --version"
# Debian's changelog as lintian wants it: the newest entry is this version,
# and the gzip header keeps no name or time, so the package is reproducible.
changelog="$prefix/share/doc/verzaneur/changelog.gz"
[ "$(gzip -dc "$changelog" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
  fail "changelog.gz: its newest entry is not version $version (is NEWS up to date?)"
[ "$(od -An -tx1 -j3 -N5 "$changelog" | tr -d ' ')" = "0000000000" ] ||
  fail "changelog.gz keeps a file name or a time in its header (gzip -n)"

echo "-- desktop entry and metainfo"
report="$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1)" || fail "$report"
# Hints (such as two main categories, which is what is wanted) do not fail.
if grep -vE ': hint: ' <<<"$report" | grep -q .; then fail "desktop-file-validate: $report"; fi
# Pedantic notes fail too: appstreamcli's exit status counts only errors and warnings.
report="$(appstreamcli validate --pedantic --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" 2>&1)" ||
  fail "appstreamcli validate: $report"
if grep -qE '^[EWIP]: ' <<<"$report"; then fail "appstreamcli validate --pedantic: $report"; fi

echo "-- manual pages"
for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man -l $(basename "$page"): $warnings"
done

echo "-- Debian package, built with Debian's flags in $package_build"
deb="$(bash tools/build-package.sh "$package_build")"
[ "$(basename "$deb")" = "verzaneur_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is $deb"
info="$(dpkg-deb --info "$deb")"
for field in "Package: verzaneur" "Version: $version" "Section: science" "Maintainer: .+" \
             "Depends: .*libqt6widgets6" "Depends: .*libqt6svg6" "Depends: .*librdkit1" "Recommends: qt6-translations-l10n" "Description: .+"; do
  grep -qE "^ $field" <<<"$info" || fail "dpkg-deb --info has no '$field'"
done
depends="$(sed -n 's/^ Depends: //p' <<<"$info" | tr ',' '\n' | sed 's/^ *//; s/ .*//')"
[ -z "$(sort <<<"$depends" | uniq -d)" ] || fail "Depends names a package twice: $(sort <<<"$depends" | uniq -d)"
diff -u <(expected_files | sed 's|^|./usr/|') \
        <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort) ||
  fail "the package does not hold exactly the expected files"
dpkg-deb -x "$deb" "$work/deb"
# Debian's hardening. Fortify and the stack protector are the compiler's:
# every object of the two programs is compiled with them (fortify leaves no
# trace in a program where no call's size is known at compile time, as in
# verzaneur). The rest is read off each program: position independent, relro,
# bind-now, and the stack protector's calls.
compiles="$(ninja -C "$package_build" -t commands verzaneur verzaneur-cli | grep -E ' -c [^ ]+$')"
for flag in -D_FORTIFY_SOURCE=2 -O2 -fstack-protector-strong; do
  unflagged="$(grep -vF -- " $flag " <<<"$compiles" || true)"
  [ -z "$unflagged" ] || fail "compiled without $flag: $(head -1 <<<"$unflagged")"
done
for program in verzaneur verzaneur-cli; do
  binary="$work/deb/usr/bin/$program"
  stripped "$binary" || fail "$program is not a stripped ELF program"
  headers="$(readelf -h -l -d -W "$binary")"
  grep -qE 'Type: +DYN' <<<"$headers" || fail "$program is not position independent"
  grep -q 'GNU_RELRO' <<<"$headers" || fail "$program has no relro segment"
  grep -qE 'BIND_NOW|Flags: .*\bNOW\b' <<<"$headers" || fail "$program is not linked with bind-now"
  symbols="$(readelf --dyn-syms -W "$binary")"
  grep -qE ' __stack_chk_fail(@|$)' <<<"$symbols" || fail "$program has no stack protector"
done

echo "-- lintian"
# Tags allowed, each with why it stays (a tag and its context, as lintian
# prints them after the package's name, one a line):
allowed_tags=(
  # verzaneur is compiled with -D_FORTIFY_SOURCE=2 (checked above), but none
  # of its calls of memcpy, memmove and memset has a size known at compile
  # time, so none becomes a checked call; verzaneur-cli's printf calls do.
  'hardening-no-fortify-functions \[usr/bin/verzaneur\]'
  # Words cut out of French text at its accented letters ("gardés"):
  # lintian reads the programs' strings as ASCII.
  'spelling-error-in-binary gard guard \[usr/bin/verzaneur(-cli)?\]'
  # The same, from "d'élément".
  'spelling-error-in-binary ment meant \[usr/bin/verzaneur(-cli)?\]'
)
# lintian's status is 1 when it finds tags, 2 when it cannot check.
status=0
report="$(lintian -EvIL +pedantic --tag-display-limit 0 "$deb" 2>&1)" || status=$?
echo "$report"
[ "$status" -le 1 ] || fail "lintian could not check the package (status $status)"
tags="$(grep -E '^[EWIPXOC]: ' <<<"$report" || true)"
for tag in "${allowed_tags[@]}"; do
  tags="$(grep -vE "^[EWIPXOC]: [^ ]+: $tag\$" <<<"$tags" || true)"
done
[ -z "$tags" ] || fail "lintian: tags nobody has justified:
$tags"

echo "-- dpkg -i"
$SUDO dpkg -i "$deb" >/dev/null
trap '$SUDO dpkg -r verzaneur >/dev/null; rm -rf "$work"' EXIT
[ "$(/usr/bin/verzaneur-cli --version)" = "verzaneur-cli $version" ] || fail "/usr/bin/verzaneur-cli --version"
echo "check-install: all passed for $(basename "$deb")"
