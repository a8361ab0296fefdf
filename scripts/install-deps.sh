#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Doll Club needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libx11-dev libimgui-dev libstb-dev
  libgl1-mesa-dri libegl1 libgl1 mesa-utils xvfb xauth
  fonts-dejavu-core
  dpkg-dev lintian appstream desktop-file-utils file
  chromium nodejs python3 curl
  clang libclang-rt-14-dev
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
