#!/usr/bin/env bash
# The browser build's figures, in headless Chromium (WebGL 2 through SwiftShader) on this machine,
# each the median of several runs, against the aims:
#   download ....... the .wasm ≤ 8 MB, all files ≤ 12 MB, ≤ 4 MB gzip-compressed
#   start-up ....... page open (local server) to the first drawn frame ≤ 2 s, to the main menu ≤ 3 s
#   frame rate ..... a window-like page at 540 × 960, drawing every frame, ≥ 50 frames a second over
#                    10 s of autoplay from the main menu
#   engine frame ... logic and physics without drawing (headless autoplay over two levels) within 2×
#                    the desktop build's (build/ci/src/app/dollclub, the same run)
#   memory ......... the program's heap in use at every level loaded over 20 autoplay levels: flat
#                    over the second half (the first holds the smaller levels and the club's growth)
#
#   bench/web_bench.sh [--runs N] [--levels N] [--desktop PROGRAM]
# Needs scripts/build-web.sh (build/web) and a desktop build. Prints one line per figure.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=3
LEVELS=20
DESKTOP=build/ci/src/app/dollclub
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS=$2; shift 2 ;;
    --levels) LEVELS=$2; shift 2 ;;
    --desktop) DESKTOP=$2; shift 2 ;;
    *) echo "web_bench: unknown option $1" >&2; exit 2 ;;
  esac
done
WEB=build/web
[ -f "$WEB/dollclub.html" ] || { echo "web_bench: $WEB/dollclub.html is missing (scripts/build-web.sh)"; exit 1; }
[ -x "$DESKTOP" ] || { echo "web_bench: no desktop build at $DESKTOP"; exit 1; }
WORK=$(mktemp -d)
SERVER_PID=""
cleanup() { [ -z "$SERVER_PID" ] || kill "$SERVER_PID" 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT

PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$WEB" >"$WORK/server.log" 2>&1 &
SERVER_PID=$!
for _ in $(seq 50); do curl -fs "http://127.0.0.1:$PORT/dollclub.html" >/dev/null 2>&1 && break; sleep 0.1; done
PAGE="http://127.0.0.1:$PORT/dollclub.html"
PROBE=$(cat bench/web_probe.js)
drive() { node --experimental-websocket tests/web/drive-page.mjs --before-load "$PROBE" "$@"; }
# The value of the last "evaluate:" line of a log.
evaluated() { grep '^evaluate: ' "$1" | tail -1 | cut -c11-; }
median() { python3 -c 'import statistics, sys; print(statistics.median(float(v) for v in sys.argv[1:]))' "$@"; }
verdict() { python3 -c 'import sys; print("met" if eval(sys.argv[1]) else "MISSED")' "$1"; }

# --- Download -----------------------------------------------------------------------------------
files=("$WEB"/dollclub.*)
wasm=$(stat -c %s "$WEB/dollclub.wasm")
total=$(cat "${files[@]}" | wc -c)
gzipped=0
for f in "${files[@]}"; do gzipped=$((gzipped + $(gzip -9c "$f" | wc -c))); done
mb() { python3 -c "print(f'{$1 / 1e6:.2f}')"; }
echo "download: .wasm $(mb "$wasm") MB ($(verdict "$wasm <= 8e6")), all files $(mb "$total") MB ($(verdict "$total <= 12e6")), gzip -9 $(mb "$gzipped") MB ($(verdict "$gzipped <= 4e6"))"

# --- Start-up and frame rate: a window-like page, autoplay from the main menu ----------------------
FIGURES='new Promise((done) => setTimeout(() => done(webBench.windowFigures(10)), 10500))'
first=() menu=() fps=() busy=()
for run in $(seq "$RUNS"); do
  drive --url "$PAGE?autoplay" --profile "$WORK/profile-window-$run" --evaluate-after '^Loaded :Level2' \
    --evaluate "$FIGURES" --until '^evaluate: ' --timeout 90 >"$WORK/window.log" || true
  line=$(evaluated "$WORK/window.log")
  [ -n "$line" ] || { echo "web_bench: the window run gave no figures"; tail -20 "$WORK/window.log"; exit 1; }
  read -r f m r b < <(python3 -c 'import json, sys; d = json.loads(sys.argv[1]); print(d["firstFrameMs"], d["menuMs"], d["fps"], d["medianBusyMs"])' "$line")
  first+=("$f") menu+=("$m") fps+=("$r") busy+=("$b")
done
first_ms=$(median "${first[@]}") menu_ms=$(median "${menu[@]}") fps_median=$(median "${fps[@]}")
echo "start-up: first drawn frame $first_ms ms ($(verdict "$first_ms <= 2000")), main menu $menu_ms ms ($(verdict "$menu_ms <= 3000")) (runs: ${first[*]} / ${menu[*]})"
echo "frame rate: $fps_median frames a second at 540x960 ($(verdict "$fps_median >= 50")) (runs: ${fps[*]}); inside the frame callback (median, waits on the GPU process included) $(median "${busy[@]}") ms"

# --- Engine frame: headless autoplay over two levels, browser and desktop --------------------------
browser=() desktop=()
for run in $(seq "$RUNS"); do
  drive --url "$PAGE?headless&autoplay&levels=2&stats" --profile "$WORK/profile-engine-$run" \
    --evaluate-after '^dollclub: stats:' --evaluate 'webBench.busyTotalMs()' --timeout 240 >"$WORK/engine.log" || true
  frames=$(grep -o 'stats: [0-9]* frames' "$WORK/engine.log" | grep -o '[0-9]*' || true)
  spent=$(evaluated "$WORK/engine.log")
  [ -n "$frames" ] && [ -n "$spent" ] || { echo "web_bench: the headless run gave no figures"; tail -20 "$WORK/engine.log"; exit 1; }
  browser+=("$(python3 -c "print($spent / $frames)")")
  rm -rf "$WORK/data" && mkdir -p "$WORK/data"
  desktop+=("$("$DESKTOP" --headless --autoplay --levels 2 --stats --data-dir "$WORK/data" 2>&1 >/dev/null |
              grep -o 'mean frame [0-9.]* ms' | grep -o '[0-9.]*' | head -1)")
done
browser_ms=$(median "${browser[@]}") desktop_ms=$(median "${desktop[@]}")
echo "engine frame: browser $browser_ms ms, desktop $desktop_ms ms, $(python3 -c "print(f'{$browser_ms / $desktop_ms:.2f}')")× ($(verdict "$browser_ms <= 2 * $desktop_ms")) (runs: ${browser[*]} / ${desktop[*]})"

# --- Memory over many levels -------------------------------------------------------------------
drive --url "$PAGE?headless&autoplay&levels=$LEVELS" --profile "$WORK/profile-heap" \
  --evaluate-after '^dollclub: stopped' --evaluate 'webBench.heap' --timeout 900 >"$WORK/heap.log" || true
heap=$(evaluated "$WORK/heap.log")
[ -n "$heap" ] || { echo "web_bench: the long run gave no figures"; tail -20 "$WORK/heap.log"; exit 1; }
python3 - "$heap" "$LEVELS" <<'PY'
import json, sys
samples = json.loads(sys.argv[1])
heap = [s["heap"] for s in samples]
memory = [s["memory"] for s in samples]
# The early levels are the smaller ones, and the club grows as the bot buys: flat is judged on the
# second half of the run, whose trend (least squares) must add less than 1 MB over that half.
half = heap[len(heap) // 2:]
n = len(half)
mean_x, mean_y = (n - 1) / 2, sum(half) / n
slope = sum((x - mean_x) * (y - mean_y) for x, y in enumerate(half)) / max(1e-9, sum((x - mean_x) ** 2 for x in range(n)))
flat = slope * n < 1_000_000
print(f"memory: heap in use at {len(heap)} level loads over {sys.argv[2]} levels, MB: "
      + " ".join(f"{h / 1e6:.1f}" for h in heap)
      + f"; second half's trend {slope / 1e3:+.0f} KB a level ({'met' if flat else 'MISSED'});"
      + f" the module's memory {memory[0] / 1e6:.0f} -> {memory[-1] / 1e6:.0f} MB")
PY
