#!/usr/bin/env bash
# Installs what building and testing Verzaneur needs on Debian 12.
#   --fuzz            also clang and its runtimes, for the fuzz targets
#   --package         also the tools tools/check-install.sh runs (lintian among them)
#   --accessibility   also a virtual X server, a window manager, D-Bus, the
#                     AT-SPI buses, pyatspi, xclip, the Orca screen reader
#                     and speech-dispatcher, for tools/check-accessibility.sh
#   --monkey          also a virtual X server, a window manager and the tools
#                     that drive the program on it (tools/monkey.py)
#   --opsin           also OPSIN and a Java runtime, for tools/check-names-opsin.sh
#   --measure         also a virtual X server, a window manager and the X
#                     libraries tools/measure-responsiveness.sh builds its probe with
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  fonts-liberation fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  libqt6svg6 qt6-translations-l10n
  librdkit-dev libboost-dev python3-rdkit rdkit-data
)
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --package) packages+=(desktop-file-utils appstream man-db dpkg-dev file lintian) ;;
    --accessibility) packages+=(xvfb xdotool xclip x11-utils openbox dbus dbus-x11 at-spi2-core python3 python3-pyatspi
      orca speech-dispatcher python3-speechd) ;;
    --monkey) packages+=(xvfb openbox xdotool xclip python3) ;;
    --opsin) packages+=(libopsin-java default-jre-headless) ;;
    --measure) packages+=(xvfb openbox xdotool xclip x11-utils python3 libx11-dev libxtst-dev libxfixes-dev) ;;
    *) echo "setup-debian.sh: unknown option '$option'" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
