#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own: in a folder of its own,
# with dpkg-buildflags' flags alone (build type None adds none of CMake's),
# every hardening feature on (Debian 12 leaves bind-now off by default), the
# programs stripped as dh_strip strips them, and only the two programs, no
# tests. Prints the package's path.
#   bash tools/build-package.sh [PACKAGE_BUILD_DIR]   (default: build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-package}"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flag() { dpkg-buildflags --get "$1"; }
# CMake reads no CPPFLAGS (which carry -D_FORTIFY_SOURCE): they go with the
# compiler's flags.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DVERZANEUR_BUILD_TESTS=OFF -DVERZANEUR_BUILD_BENCHMARKS=OFF -DVERZANEUR_BUILD_FUZZERS=OFF \
  -DVERZANEUR_SANITIZE=OFF -DVERZANEUR_WERROR=OFF "-DCMAKE_STRIP=$PWD/tools/debian-strip.sh" \
  "-DCMAKE_CXX_FLAGS=$(flag CPPFLAGS) $(flag CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flag LDFLAGS)" "-DCMAKE_SHARED_LINKER_FLAGS=$(flag LDFLAGS)" >/dev/null
cmake --build "$dir" >/dev/null
rm -f "$dir"/verzaneur_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$(realpath "$dir")"/verzaneur_*.deb
