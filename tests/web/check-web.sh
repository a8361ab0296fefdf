#!/usr/bin/env bash
# The browser build, played in headless Chromium: a scripted run reaches the result page, a reload
# keeps the money and the level (IndexedDB), a picture shows the track's colours, and autoplay
# finishes two levels; bad options show the program's error on the page, a browser that refuses
# storage gets the save notice while the game plays on, and a lost WebGL context is shown and
# recovered. Serves build/web on a free local port. Needs scripts/build-web.sh first.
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
check() {  # name, python condition over the dumps (a list, last one last) and the lines
  local name=$1 condition=$2 log=$3
  if python3 - "$log" "$condition" <<'PY'
import json, sys
# The page's console lines, and drive-page's "evaluate: JSON" lines as they are.
lines = [l[len("console: "):].rstrip("\n") if l.startswith("console: ") else l.rstrip("\n")
         for l in open(sys.argv[1]) if l.startswith(("console: ", "evaluate: "))]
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

# 5. Options that are not valid: the program's own error on the page, not a blank canvas.
PANEL='(() => { const p = document.getElementById("problem"); return { hidden: p.hidden, text: p.innerText }; })()'
bad_options=(  # address query | what the page must show
  "bogus|unknown option"
  "seed=banana|bad value"
  "script=$(printf 'jump 3\n' | urlencode)|unknown command"
)
for case in "${bad_options[@]}"; do
  query=${case%%|*} expected=${case#*|}
  drive --url "$PAGE?$query" --profile "$WORK/profile-bad" --evaluate-after "^dollclub: stopped" \
    --evaluate "$PANEL" --timeout 60 >"$WORK/bad.log" || true
  check "options '$query' show the program's error on the page" \
    "'dollclub: stopped with status 2' in lines and any(l.startswith('evaluate: ') and not json.loads(l[10:])['hidden'] and 'cannot start' in json.loads(l[10:])['text'] and '$expected' in json.loads(l[10:])['text'] for l in lines)" \
    "$WORK/bad.log"
done

# 6. A browser that refuses the page its store (private windows, a full disk): the save notice, and
#    the game plays on. Stood in for before the page's scripts run.
refusals=(  # how it refuses | the stand-in
  "opening a database fails|window.indexedDB.open = function () { const request = {}; setTimeout(() => request.onerror.call(request, { preventDefault() {} }), 0); Object.defineProperty(request, 'error', { value: new DOMException('refused', 'InvalidStateError') }); return request; };"
  "no IndexedDB at all|Object.defineProperty(window, 'indexedDB', { value: undefined });"
)
for case in "${refusals[@]}"; do
  name=${case%%|*} standIn=${case#*|}
  drive --url "$PAGE?headless&autoplay&levels=1&dump" --profile "$WORK/profile-refused" --before-load "$standIn" \
    --timeout 120 >"$WORK/refused.log" || true
  check "storage refused ($name): the save notice shows and a level is played" \
    'dumps and any(l.startswith("Progress cannot be saved: the browser keeps no data") for l in dumps[-1]["ui"]["labels"]) and dumps[-1]["autoplay"]["levelsCompleted"] >= 1 and "dollclub: stopped with status 0" in lines' \
    "$WORK/refused.log"
done

# 7. The WebGL context taken away: the page says so; given back, the game starts again from its save.
LOSE='(() => { window.loseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context"); window.loseContext.loseContext(); return "lost"; })()'
RESTORE='new Promise((done) => setTimeout(() => { const p = document.getElementById("problem"); const shown = { hidden: p.hidden, text: p.innerText }; window.loseContext.restoreContext(); done(shown); }, 500))'
drive --url "$PAGE" --profile "$WORK/profile-lost" --evaluate-after "^Loaded :Level2" --evaluate "$LOSE" \
  --evaluate-after '^evaluate: "lost"' --evaluate "$RESTORE" --until "^Loaded :Level2" --timeout 90 >"$WORK/lost.log" || true
check "a lost WebGL context is shown on the page, and the game comes back when it is restored" \
  "any(l.startswith('evaluate: {') and not json.loads(l[10:])['hidden'] and 'picture was lost' in json.loads(l[10:])['text'] for l in lines) and lines.count('Loaded :Level2') == 2" \
  "$WORK/lost.log"

# 8. The WebGL state the page keeps for itself agrees with the browser's, call after call (on a
#    context of its own, beside the game's).
AGREE='(() => {
  const gl = document.createElement("canvas").getContext("webgl2");
  const kept = [gl.SCISSOR_BOX, gl.BLEND_SRC_RGB, gl.BLEND_DST_RGB, gl.BLEND_SRC_ALPHA, gl.BLEND_DST_ALPHA,
                gl.BLEND_EQUATION_RGB, gl.BLEND_EQUATION_ALPHA];
  const calls = [[], ["scissor", 3, 4, 50, 60], ["blendFunc", gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA],
    ["blendFuncSeparate", gl.ONE, gl.ZERO, gl.DST_COLOR, gl.SRC_ALPHA_SATURATE], ["blendEquation", gl.FUNC_SUBTRACT],
    ["blendEquationSeparate", gl.MAX, gl.FUNC_REVERSE_SUBTRACT], ["scissor", 1, 2, -5, 7], ["scissor", 0, 0, 540, 960]];
  const differences = [];
  for (const [method, ...values] of calls) {
    if (method) gl[method](...values);
    for (const name of kept) {
      const page = String(gl.getParameter(name)), browser = String(gl.getParameter.askBrowser.call(gl, name));
      if (page !== browser) differences.push(`after ${method}: ${name} is ${page}, the browser says ${browser}`);
    }
  }
  gl.getError();
  return differences;
})()'
drive --url "$PAGE?headless&frames=1" --profile "$WORK/profile-state" --evaluate-after "^dollclub: stopped" \
  --evaluate "$AGREE" --timeout 60 >"$WORK/state.log" || true
check "the WebGL state the page keeps agrees with the browser's" "'evaluate: []' in lines" "$WORK/state.log"

total=$((4 + ${#bad_options[@]} + ${#refusals[@]} + 2))
echo "$((total - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
