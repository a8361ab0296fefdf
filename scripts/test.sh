#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors, runs every test, then
# builds the tests again with AddressSanitizer + UndefinedBehaviorSanitizer and runs them there.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

JOBS=$(nproc)
# A compiler cache makes a second run in the same folder much faster. Objects with line tables name
# their build folder, so ccache keys them by it: a fresh clone elsewhere builds them again.
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  # Precompiled headers are cached too once ccache may ignore their time stamps and macros.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export CTEST_OUTPUT_ON_FAILURE=1
# Tests that draw need OpenGL: Mesa's software renderer through SDL's offscreen driver.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export LIBGL_ALWAYS_SOFTWARE=1

# Each stage's mark also gives the processor time spent so far by every finished command (user + system,
# in core-seconds): on a shared or small machine that, not the wall time, says what a stage costs.
# (times runs in this shell, before the mark's line: in a subshell it would see none of them.)
TIMES_FILE=$(mktemp)
trap 'rm -f "$TIMES_FILE"' EXIT
core_seconds() {
  awk -v t="$(tail -n 1 "$TIMES_FILE")" 'BEGIN { n = split(t, f, " "); s = 0
    for (i = 1; i <= n; i++) { split(f[i], ms, "m"); sub("s", "", ms[2]); s += ms[1] * 60 + ms[2] }
    printf "%.0f", s }'
}
stage() {
  times >"$TIMES_FILE"
  echo "== $1 (at ${SECONDS}s, $(core_seconds) core-s)"
}

# Line tables are all a failing test's stack needs (-g1): full debug information would double the
# compile time of the test files.
stage "build (release with debug info, warnings are errors)"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOLLCLUB_WERROR=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "${LAUNCHER[@]}"
cmake --build build/ci -j "$JOBS"
stage "tests"
ctest --test-dir build/ci -j "$JOBS" --timeout 300
stage "level files"
build/ci/src/app/dollclub levels check
stage "kill soak (short)"
KILL_SOAK_SECONDS=90 bash scripts/kill-soak.sh 60
stage "fuzz harnesses (short, from their corpora)"
FUZZ_JOBS=$JOBS bash scripts/fuzz.sh 10
stage "Debian package (of the build just tested)"
DOLLCLUB_PACKAGE_BUILD=build/ci bash scripts/package.sh
bash scripts/package-test.sh

stage "build (address and undefined-behaviour sanitizers)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDOLLCLUB_SANITIZE=ON -DDOLLCLUB_BENCH=OFF -DDOLLCLUB_WERROR=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 "${LAUNCHER[@]}"
cmake --build build/asan -j "$JOBS"
stage "tests under sanitizers"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp} \
  ctest --test-dir build/asan -j "$JOBS" --timeout 600
# The browser version: built with Debian's emscripten (its libraries from Debian's sources, kept in
# a cache folder between runs) and played in headless Chromium. DOLLCLUB_SKIP_WEB=1 leaves it out.
if [ -z "${DOLLCLUB_SKIP_WEB:-}" ]; then
  stage "browser build"
  bash scripts/build-web.sh -j "$JOBS"
  stage "browser checks (headless Chromium)"
  bash tests/web/check-web.sh
fi
stage "done"
