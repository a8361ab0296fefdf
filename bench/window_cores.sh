#!/usr/bin/env bash
# What the game costs in a real window (its own X server through xvfb-run, Mesa's software renderer):
# the processor cores it keeps busy and its frame rate, from the program's own --stats line.
#
#   bench/window_cores.sh [PROGRAM] [SIZE] [SECONDS] [menu|run]
#     PROGRAM  the dollclub program (default build/ci/src/app/dollclub)
#     SIZE     the window, WxH (default 540x960)
#     SECONDS  how long it runs (default 10; the loading screen's first 0.8 s are part of it)
#     menu     the main menu left alone (default); run: the game plays itself (--autoplay) from the menu
#
# Prints one line: "SIZE MODE: N frames, F fps, C ms of processor a frame, K cores". Pin it to cores
# with taskset (the drawing threads count: give it several) and take the median of a few runs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build/ci/src/app/dollclub}"
size="${2:-540x960}"
seconds="${3:-10}"
mode="${4:-menu}"
width="${size%x*}"
height="${size#*x}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
args=(--content-dir "$here/content" --data-dir "$data" --size "$size" --seconds "$seconds" --stats)
[[ "$mode" == run ]] && args+=(--autoplay --levels 10000)
stats="$(env -u SDL_VIDEODRIVER LIBGL_ALWAYS_SOFTWARE=1 \
    xvfb-run -a -s "-screen 0 $((width + 64))x$((height + 64))x24" "$program" "${args[@]}" 2>&1 >/dev/null |
    grep 'dollclub: stats:' || true)"
if [[ -z "$stats" ]]; then
    echo "window_cores: no --stats line from $program" >&2
    exit 1
fi
# "dollclub: stats: 360 frames, first frame 0.212 s after start, mean frame 18.485 ms, processor 11.626 ms a frame"
read -r frames mean cpu < <(sed -E 's/.* ([0-9]+) frames,.*mean frame ([0-9.]+) ms, processor ([0-9.]+) ms.*/\1 \2 \3/' <<<"$stats")
awk -v s="$size" -v m="$mode" -v n="$frames" -v f="$mean" -v c="$cpu" \
    'BEGIN { printf "%s %s: %d frames, %.1f fps, %.2f ms of processor a frame, %.2f cores\n", s, m, n, 1000 / f, c, c / f }'
