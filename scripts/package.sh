#!/usr/bin/env bash
# Builds the release configuration and the Debian package of the game:
#   build/package/dollclub_<version>_<arch>.deb
# laid out as Debian lays out games (the program in /usr/games, its content in /usr/share/dollclub),
# its dependencies computed from the libraries the program links. Install it with
#   apt install ./build/package/dollclub_*.deb
#
# DOLLCLUB_PACKAGE_BUILD=DIR packages an existing build folder instead of build/package-release (CI packages
# the build it has just tested); it is configured for the package's layout first, which rebuilds
# nothing but the icons.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=${DOLLCLUB_PACKAGE_BUILD:-build/package-release}
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The icons are drawn by the program with Mesa's software renderer, without a display.
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

LAYOUT=(-DDOLLCLUB_INSTALL_BINDIR=games -DDOLLCLUB_ICONS=ON)
if [ -z "${DOLLCLUB_PACKAGE_BUILD:-}" ]; then
  # Debian's hardening flags: stack protector, fortified calls, read-only relocations bound at start.
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOLLCLUB_TESTS=OFF -DDOLLCLUB_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fstack-protector-strong -D_FORTIFY_SOURCE=2" \
    "-DCMAKE_C_FLAGS=-fstack-protector-strong -D_FORTIFY_SOURCE=2" \
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro,-z,now" "${LAYOUT[@]}" "${LAUNCHER[@]}"
else
  cmake -S . -B "$BUILD" "${LAYOUT[@]}"
fi
cmake --build "$BUILD" -j "$(nproc)" --target dollclub dollclub_icons dollclub_changelog

rm -f build/package/dollclub_*.deb
cpack --config "$BUILD/CPackConfig.cmake" -B build/package
rm -rf build/package/_CPack_Packages
ls build/package/dollclub_*.deb
