#!/usr/bin/env bash
# How long after the loading screen's last step the main menu's first frame comes, in a real window
# (its own X server through xvfb-run, Mesa's software renderer), and what the loading label showed on
# the frames between (the game scene is built in the first of them).
#
#   bench/startup_gap.sh [PROGRAM]      (default build/ci/src/app/dollclub)
#
# The program plays a script that dumps the state every frame from 0.6 s on; "realTime" of the dumps
# gives the times. Prints one line; take the median of a few runs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build/ci/src/app/dollclub}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{
    echo "wait 0.6"
    for _ in $(seq 1 40); do
        echo "wait 0.0167"
        echo "dump"
    done
} >"$work/frames.txt"
env -u SDL_VIDEODRIVER LIBGL_ALWAYS_SOFTWARE=1 timeout 60 \
    xvfb-run -a -s "-screen 0 700x1100x24" "$program" --content-dir "$here/content" --data-dir "$work/data" \
    --script "$work/frames.txt" --frames 90 2>/dev/null | python3 -c '
import json, sys
rows = []
for line in sys.stdin:
    try:
        rows.append(json.loads(line))
    except ValueError:
        pass
last_step = None
for i, dump in enumerate(rows):
    names = [scene["name"] for scene in dump["scenes"]]
    if "scnGame" in names and last_step is None and i > 0:
        last_step, built = rows[i - 1]["realTime"], i
    if last_step is not None and "scnLoading" not in names:
        shown = [label for row in rows[built:i] for label in row["ui"]["labels"] if label.endswith("%")]
        print("menu %.3f s after the last loading step; the loading label meanwhile: %s"
              % (dump["realTime"] - last_step, " ".join(shown) or "none"))
        sys.exit(0)
print("startup_gap: the menu never came after the loading screen", file=sys.stderr)
sys.exit(1)
'
