#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it in a window. Without a display the program
# says so and plays headless for a few seconds instead: it prints the game state and saves the last
# frame as a picture.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOLLCLUB_TESTS=OFF -DDOLLCLUB_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target dollclub

GAME=./build/release/src/app/dollclub
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot=build/release/headless-frame.png
  "$GAME" --seconds 5 --dump --screenshot "$shot"
  echo "The last frame is in $shot"
  exit 0
fi
exec "$GAME" "$@"
