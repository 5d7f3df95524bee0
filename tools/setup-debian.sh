#!/usr/bin/env bash
# Installs what building and testing Verzaneur needs on Debian 12.
#   --fuzz    also clang and its runtimes, for the fuzz targets
#   --monkey  also a virtual X server, a window manager and the tools that
#             drive the program on it (tools/monkey.py)
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation fonts-dejavu-core
  libgtest-dev libbenchmark-dev
)
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang-14 libclang-rt-14-dev); fi
if [ "${1:-}" = "--monkey" ]; then packages+=(xvfb openbox xdotool xclip python3); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
