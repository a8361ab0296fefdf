#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it. Without a display the program says so
# and plays its headless demo instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOLLCLUB_TESTS=OFF -DDOLLCLUB_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target dollclub
exec ./build/release/src/app/dollclub "$@"
