#!/usr/bin/env bash
# Runs every libFuzzer harness of the game's readers for SECONDS each, from its seed corpus:
#
#   bash scripts/fuzz.sh SECONDS [HARNESS...]
#
# The harnesses (tests/fuzz/harness/*_fuzz.cpp: saved records, remote config, settings, level files,
# other content files, scripts and recordings) are built with clang under the address and
# undefined-behaviour sanitizers in build/fuzz. Each starts from tests/fuzz/corpus/<name>/ (the level
# files also from content/levels/); what it finds on the way goes to build/fuzz/corpus/<name>/ and
# is never written into the source tree. A harness that crashes or breaks an expectation leaves its
# input as build/fuzz/crash-* and the script exits 1 after running the others. FUZZ_JOBS builds with
# that many jobs (default: all processors); FUZZ_WORKERS runs that many fuzzing processes per harness
# (default 1).
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh SECONDS [HARNESS...]   (e.g. scripts/fuzz.sh 10 script level_file)" >&2
  exit 2
fi
SECONDS_EACH=$1
shift
HARNESSES=("$@")
if [ ${#HARNESSES[@]} -eq 0 ]; then
  for source in tests/fuzz/harness/*_fuzz.cpp; do HARNESSES+=("$(basename "$source" _fuzz.cpp)"); done
fi

LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Clang's own warnings differ from the compiler the project's warning gate runs on: not errors here.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOLLCLUB_FUZZ=ON \
  -DDOLLCLUB_TESTS=OFF -DDOLLCLUB_BENCH=OFF -DDOLLCLUB_WERROR=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
  "${LAUNCHER[@]}" >/dev/null
targets=()
for name in "${HARNESSES[@]}"; do targets+=("${name}_fuzz"); done
cmake --build build/fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for name in "${HARNESSES[@]}"; do
  seeds=(tests/fuzz/corpus/${name//_/-})
  [ "$name" = level_file ] && seeds+=(content/levels)
  mkdir -p "build/fuzz/corpus/$name"
  log=build/fuzz/$name.log
  workers=${FUZZ_WORKERS:-1}
  extra=()
  if [ "$workers" -gt 1 ]; then extra=(-workers="$workers" -jobs="$workers"); fi
  # From inside build/fuzz: parallel workers write their logs (fuzz-N.log) where they run.
  if (cd build/fuzz && "./tests/fuzz/harness/${name}_fuzz" -max_total_time="$SECONDS_EACH" -max_len=65536 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$PWD/" "${extra[@]}" \
        "$PWD/corpus/$name" "${seeds[@]/#/$OLDPWD/}") >"$log" 2>&1; then
    runs=$(cat "$log" build/fuzz/fuzz-*.log | grep "stat::number_of_executed_units" |
           awk '{n += $2} END {print n + 0}')
    echo "fuzz: $name: $runs inputs in ${SECONDS_EACH} s, no fault"
  else
    echo "fuzz: $name: FAULT (the log is $log; the input is build/fuzz/crash-* or leak-*):"
    grep -m 5 -E "ERROR|expected|runtime error" "$log" || tail -5 "$log"
    status=1
  fi
  rm -f build/fuzz/fuzz-*.log
done
exit $status
