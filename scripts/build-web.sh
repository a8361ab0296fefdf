#!/usr/bin/env bash
# Builds the game for the browser: WebAssembly through Debian's emscripten, into build/web/
# (dollclub.html, .js, .wasm and the packed content and fonts, .data).
#
# The libraries (SDL2, Bullet, SQLite, recastnavigation, Dear ImGui, stb) are built from Debian's
# source packages into a prefix outside the clone, named after the source versions and the compiler,
# so a second run on the same machine (or CI after a session) reuses it:
#   ${DOLLCLUB_WEB_CACHE:-~/.cache/dollclub-web}/prefix-<key>
# The game itself is the same CMake project as the desktop build, configured with emcmake.
#
# Options: -j N   parallel jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

JOBS=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    -j) JOBS=$2; shift 2 ;;
    -j*) JOBS=${1#-j}; shift ;;
    *) echo "build-web: unknown option $1" >&2; exit 2 ;;
  esac
done

stage() { echo "== web: $1 (at ${SECONDS}s)"; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# --- Tools from Debian -------------------------------------------------------------------------
PACKAGES=(emscripten dpkg-dev tcl nlohmann-json3-dev cmake ninja-build ccache fonts-dejavu-core)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Source packages need deb-src lines; Debian's images ship only binary ones.
SOURCES_FILE=/etc/apt/sources.list.d/dollclub-src.sources
need_update=""
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  stage "adding Debian's source lines"
  $SUDO tee "$SOURCES_FILE" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "$need_update" ]; then
  stage "installing ${missing[*]:-nothing new}"
  $SUDO apt-get update -q
  [ ${#missing[@]} -eq 0 ] || $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten finds its JavaScript modules here.
export NODE_PATH=/usr/share/nodejs

# --- Library sources ---------------------------------------------------------------------------
CACHE=${DOLLCLUB_WEB_CACHE:-$HOME/.cache/dollclub-web}
SRC=$CACHE/src
mkdir -p "$SRC"
SOURCE_PACKAGES=(libsdl2 bullet sqlite3 recastnavigation imgui libstb)
stage "library sources"
(cd "$SRC" && for p in "${SOURCE_PACKAGES[@]}"; do
   # Already downloaded files are checked and kept.
   apt-get source -q --download-only "$p" >/dev/null
 done)
dsc_of() { ls -1 "$SRC"/"$1"_*.dsc | sort -V | tail -1; }
# Unpacks a source package once (Debian's patches applied) and prints its folder.
unpacked() {
  local dsc dir
  dsc=$(dsc_of "$1")
  dir=$SRC/unpacked/$(basename "$dsc" .dsc)
  if [ ! -d "$dir" ]; then
    mkdir -p "$SRC/unpacked"
    dpkg-source --no-check -x "$dsc" "$dir.tmp" >/dev/null
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

# The prefix is named after every source version, the compiler and this recipe.
RECIPE_VERSION=1
KEY=$( { for p in "${SOURCE_PACKAGES[@]}"; do basename "$(dsc_of "$p")"; done
         emcc --version | head -1; echo "recipe $RECIPE_VERSION"; } | sha256sum | cut -c1-16)
PREFIX=$CACHE/prefix-$KEY
mkdir -p "$PREFIX/include" "$PREFIX/lib"
LIB_BUILD=$CACHE/build-$KEY
EMFLAGS="-O2 -fexceptions"

# Runs "$2..." to build library $1 unless its stamp says it is built already.
build_once() {
  local name=$1; shift
  if [ -f "$PREFIX/.built-$name" ]; then return; fi
  stage "building $name"
  "$@"
  touch "$PREFIX/.built-$name"
}

cmake_library() {  # folder, build name, cmake options...
  local src=$1 name=$2; shift 2
  emcmake cmake -S "$src" -B "$LIB_BUILD/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    "-DCMAKE_C_FLAGS=$EMFLAGS" "-DCMAKE_CXX_FLAGS=$EMFLAGS" "$@" >"$LIB_BUILD/$name.log" 2>&1 ||
    { tail -30 "$LIB_BUILD/$name.log"; return 1; }
  cmake --build "$LIB_BUILD/$name" -j "$JOBS" >>"$LIB_BUILD/$name.log" 2>&1 || { tail -30 "$LIB_BUILD/$name.log"; return 1; }
  cmake --install "$LIB_BUILD/$name" >>"$LIB_BUILD/$name.log" 2>&1
}

build_sdl2() {
  # No threads in the page (no shared memory without cross-origin isolation headers).
  cmake_library "$(unpacked libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
}

build_bullet() {
  cmake_library "$(unpacked bullet)" bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF
}

build_recast() {
  cmake_library "$(unpacked recastnavigation)" recast -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

build_sqlite() {
  # Debian's source is SQLite's tree; its amalgamation (one sqlite3.c) is generated with tclsh.
  local src out=$LIB_BUILD/sqlite
  src=$(unpacked sqlite3)
  mkdir -p "$out"
  if [ ! -f "$out/sqlite3.c" ]; then
    (cd "$out" && "$src/configure" --disable-tcl >"$out.log" 2>&1 && make sqlite3.c sqlite3.h >>"$out.log" 2>&1) ||
      { tail -30 "$out.log"; return 1; }
  fi
  # One thread, no extensions to load: the page has neither.
  emcc $EMFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$PREFIX/include/"
}

build_stb() {
  local src out=$LIB_BUILD/stb
  src=$(unpacked libstb)
  mkdir -p "$out" "$PREFIX/include/stb"
  cp "$src"/*.h "$PREFIX/include/stb/"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"$out/stb.c"
  emcc $EMFLAGS -I"$PREFIX/include/stb" -c "$out/stb.c" -o "$out/stb.o"
  emar rcs "$PREFIX/lib/libstb.a" "$out/stb.o"
}

build_imgui() {
  # Dear ImGui with its SDL2 and OpenGL 3 back ends; the latter speaks OpenGL ES 3 (WebGL 2).
  local src out=$LIB_BUILD/imgui objects=()
  src=$(unpacked imgui)
  mkdir -p "$out" "$PREFIX/include/imgui/backends"
  cp "$src"/*.h "$PREFIX/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h \
     "$src"/backends/imgui_impl_opengl3_loader.h "$PREFIX/include/imgui/backends/"
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ $EMFLAGS -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$PREFIX/include/SDL2" -c "$src/$f.cpp" -o "$out/$(basename $f).o"
    objects+=("$out/$(basename $f).o")
  done
  emar rcs "$PREFIX/lib/libimgui.a" "${objects[@]}"
}

mkdir -p "$LIB_BUILD"
# Their configure steps test one compiler feature at a time (a second each with emcc): the libraries
# are built side by side. Dear ImGui's SDL back end needs SDL's headers, so it comes after.
pids=()
for lib in sdl2 bullet recast sqlite stb; do
  build_once "$lib" "build_$lib" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
build_once imgui build_imgui
# nlohmann/json is header-only: Debian's own headers.
mkdir -p "$PREFIX/include/nlohmann"
cp -r /usr/include/nlohmann/. "$PREFIX/include/nlohmann/"

# --- The game ----------------------------------------------------------------------------------
stage "the game"
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$ROOT"
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOLLCLUB_TESTS=OFF \
  -DDOLLCLUB_BENCH=OFF -DDOLLCLUB_WERROR=OFF -DDOLLCLUB_WEB_PREFIX="$PREFIX" \
  -DDOLLCLUB_WEB_OUTPUT="$ROOT/build/web" "${LAUNCHER[@]}" >/dev/null
cmake --build build/web-build -j "$JOBS" --target dollclub
stage "done: build/web/dollclub.html"
