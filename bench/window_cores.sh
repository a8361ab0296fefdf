#!/usr/bin/env bash
# What the game costs in a real window (its own X server through xvfb-run, Mesa's software renderer):
# the processor cores it keeps busy and its frame rate, from the program's own --stats line.
#
#   bench/window_cores.sh [PROGRAM] [SIZE] [SECONDS] [menu|run|result|club] [OPTION...]
#     PROGRAM  the dollclub program (default build/ci/src/app/dollclub)
#     SIZE     the window, WxH (default 540x960)
#     SECONDS  how long it runs (default 10; the loading screen's first 0.8 s are part of it)
#     menu     the main menu left alone (default); run: the game plays itself (--autoplay) from the menu
#     result   a script plays level 1 to its result page, which is then left alone
#     club     the same, then "No, thanks" into the club, where the overdog then stands still
#     OPTION   more options for the program (--whole-frames, say, to compare)
#
# menu and run print one line: "SIZE MODE: N frames, F fps, C ms of processor a frame, K cores".
# result and club are measured once the page is reached, from the process's own processor time
# (/proc), over SECONDS: "SIZE MODE: K cores over S s". Pin it to cores with taskset (the drawing
# threads count: give it several) and take the median of a few runs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build/ci/src/app/dollclub}"
size="${2:-540x960}"
seconds="${3:-10}"
mode="${4:-menu}"
extra=("${@:5}")
width="${size%x*}"
height="${size#*x}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
args=(--content-dir "$here/content" --data-dir "$data" --size "$size" "${extra[@]}")
screen="-screen 0 $((width + 64))x$((height + 64))x24"

if [[ "$mode" == menu || "$mode" == run ]]; then
    args+=(--seconds "$seconds" --stats)
    [[ "$mode" == run ]] && args+=(--autoplay --levels 10000)
    stats="$(env -u SDL_VIDEODRIVER LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "$screen" "$program" "${args[@]}" 2>&1 \
        >/dev/null | grep 'dollclub: stats:' || true)"
    if [[ -z "$stats" ]]; then
        echo "window_cores: no --stats line from $program" >&2
        exit 1
    fi
    # "dollclub: stats: 360 frames, first frame 0.212 s after start, mean frame 18.485 ms, processor 11.626 ms a frame"
    read -r frames mean cpu < <(sed -E 's/.* ([0-9]+) frames,.*mean frame ([0-9.]+) ms, processor ([0-9.]+) ms.*/\1 \2 \3/' <<<"$stats")
    awk -v s="$size" -v m="$mode" -v n="$frames" -v f="$mean" -v c="$cpu" \
        'BEGIN { printf "%s %s: %d frames, %.1f fps, %.2f ms of processor a frame, %.2f cores\n", s, m, n, 1000 / f, c, c / f }'
    exit 0
fi

# The way to the page: level 1 from a fresh save without interstitials, the swipe that starts the
# run, one slide of the finger that wins it, and the wait for the result page (about 32 s in all);
# the club adds "No, thanks" and the walk-in of the first customers.
case "$mode" in
    result) reach=34 ;;
    club) reach=46 ;;
    *)
        echo "window_cores: mode is menu, run, result or club, not $mode" >&2
        exit 2
        ;;
esac
echo '{"IsInterstitialOn": false}' >"$data/remote-config.json"
script="$data/walk.txt"
printf 'wait 2\nswipe 540 900 540 1500\nwait 3.5\ndrag 540 900 600 900 0.3\nwait 26.2\n' >"$script"
[[ "$mode" == club ]] && printf 'tap 540 320\n' >>"$script"
total=$((reach + ${seconds%.*} + 3))
pidfile="$data/pid"
# The program's pid from inside the X server's session, to read its processor time from outside.
env -u SDL_VIDEODRIVER LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "$screen" \
    sh -c 'echo $$ >"$0"; exec "$@"' "$pidfile" "$program" "${args[@]}" --script "$script" --seconds "$total" \
    >/dev/null 2>&1 &
runner=$!
sleep "$reach"
pid="$(cat "$pidfile" 2>/dev/null || true)"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
if [[ -z "$pid" || ! -r "/proc/$pid/stat" ]]; then
    echo "window_cores: the program did not reach the $mode page" >&2
    wait "$runner" || true
    exit 1
fi
hz="$(getconf CLK_TCK)"
start_ticks="$(ticks)"
start_ns="$(date +%s%N)"
sleep "$seconds"
end_ticks="$(ticks)"
end_ns="$(date +%s%N)"
wait "$runner" || true
awk -v s="$size" -v m="$mode" -v t="$((end_ticks - start_ticks))" -v hz="$hz" -v ns="$((end_ns - start_ns))" \
    'BEGIN { w = ns / 1e9; printf "%s %s: %.2f cores over %.1f s\n", s, m, t / hz / w, w }'
