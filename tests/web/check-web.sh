#!/usr/bin/env bash
# The browser build, played in headless Chromium: a scripted run reaches the result page, a reload
# keeps the money and the level (IndexedDB), a picture shows the track's colours, and autoplay
# finishes two levels. Serves build/web on a free local port. Needs scripts/build-web.sh first.
set -euo pipefail
cd "$(dirname "$0")/../.."
WEB=build/web
[ -f "$WEB/dollclub.html" ] || { echo "check-web: $WEB/dollclub.html is missing (scripts/build-web.sh)"; exit 1; }
WORK=$(mktemp -d)
SERVER_PID=""
cleanup() { [ -z "$SERVER_PID" ] || kill "$SERVER_PID" 2>/dev/null || true; [ -n "${DOLLCLUB_WEB_KEEP:-}" ] || rm -rf "$WORK"; }
trap cleanup EXIT
[ -z "${DOLLCLUB_WEB_KEEP:-}" ] || { WORK=$DOLLCLUB_WEB_KEEP; rm -rf "$WORK"; mkdir -p "$WORK"; }

PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$WEB" >"$WORK/server.log" 2>&1 &
SERVER_PID=$!
for _ in $(seq 50); do curl -fs "http://127.0.0.1:$PORT/dollclub.html" >/dev/null 2>&1 && break; sleep 0.1; done
PAGE="http://127.0.0.1:$PORT/dollclub.html"
drive() { node --experimental-websocket tests/web/drive-page.mjs "$@"; }
urlencode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.stdin.read()))'; }
failures=0
check() {  # name, python condition over the dumps (a list, last one last) and the console lines
  local name=$1 condition=$2 log=$3
  if python3 - "$log" "$condition" <<'PY'
import json, sys
lines = [l[len("console: "):].rstrip("\n") for l in open(sys.argv[1]) if l.startswith("console: ")]
dumps = [json.loads(l) for l in lines if l.startswith("{")]
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
  then echo "check-web: ok: $name"; else echo "check-web: FAILED: $name"; sed 's/^/    /' "$log" | cut -c1-300; failures=$((failures + 1)); fi
}

# 1. A scripted run (the script in the address) to the result page, then the plain reward.
SCRIPT=$(printf 'wait 2\nswipe 540 900 540 1500\nwait 3.5\ndrag 540 900 600 900 0.3\nwait 29\ndump\ntap 540 320\nwait 3\ndump\n' | urlencode)
drive --url "$PAGE?headless&script=$SCRIPT" --profile "$WORK/profile" --timeout 120 >"$WORK/run.log" || true
check "a scripted run reaches the result page with the level completed" \
  'len(dumps) == 2 and dumps[0]["result"]["page"] == "success" and dumps[1]["money"] > dumps[0]["money"]' "$WORK/run.log"

# 2. The same browser profile again: the money and the level reached (the next one) were kept in IndexedDB.
drive --url "$PAGE?headless&script=$(printf 'wait 1\ndump\n' | urlencode)" --profile "$WORK/profile" --timeout 60 >"$WORK/reload.log" || true
cat "$WORK/run.log" >>"$WORK/reload.log"
check "a reload keeps the money and the level" \
  'len(dumps) == 3 and dumps[0]["money"] == dumps[2]["money"] > 0 and dumps[0]["level"] == dumps[1]["level"] + 1' \
  "$WORK/reload.log"

# 3. A picture of the page once the levels are loaded: the track's colours, not a blank canvas.
drive --url "$PAGE?seconds=3" --profile "$WORK/profile-shot" --screenshot "$WORK/page.png" \
  --screenshot-after "Loaded :Level2" --timeout 60 >"$WORK/shot.log" || true
if python3 tests/web/png-colours.py "$WORK/page.png"; then echo "check-web: ok: the picture shows the track"
else echo "check-web: FAILED: the picture shows the track"; failures=$((failures + 1)); fi
[ -z "${DOLLCLUB_WEB_SHOT:-}" ] || cp "$WORK/page.png" "$DOLLCLUB_WEB_SHOT" 2>/dev/null || true

# 4. Autoplay over two levels finishes.
drive --url "$PAGE?headless&autoplay&levels=2&dump" --profile "$WORK/profile-bot" --timeout 240 >"$WORK/bot.log" || true
check "autoplay over two levels finishes" \
  'dumps and dumps[-1]["autoplay"]["levelsCompleted"] >= 2 and "dollclub: stopped with status 0" in lines' "$WORK/bot.log"

total=4
echo "$((total - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
