#!/usr/bin/env bash
# Renders the README's gallery into docs/screenshots/ with the real program, headless (SDL's
# offscreen driver and Mesa's software OpenGL): the menu, runs in three levels, close-ups of the
# run (hair from behind, door rows, hazards), the finish, the result page, the club with its
# customers, the tip box's pop-up and a first visit of the club with its floor pointer. Each picture comes from a
# fresh data folder and an input script of its own, so the pictures repeat exactly; they are
# never edited by hand, only made again by this script.
#
#   bash scripts/screenshots.sh                 build if needed (build/release), then render
#   DOLLCLUB=build/dev/src/app/dollclub bash scripts/screenshots.sh    use a program already built
#   bash scripts/screenshots.sh OUT_DIR         write somewhere else than docs/screenshots/
set -euo pipefail
cd "$(dirname "$0")/.."

# --- What the pictures show. The moments depend on the level files and the club's layout: when
# those change, the times and moves here are the only things to adjust.
SIZE=540x960
RUN_LEVELS=(1 6 12)    # the three levels of the run pictures ...
RUN_SECONDS=(4.5 8 18) # ... each taken this long after the swipe that starts the run
RUN_STEER=(600 540 560) # where the finger slides to (x on the reference screen) 3.5 s after the swipe
PERFORM_LEVEL=10       # the finish and result pictures: a level whose skill door she takes, played by
PERFORM_SECONDS=52     # ... autoplay: this long after start she plays the guitar on the finish platform
RESULT_WAIT=2.5        # the result page, this long after it opens (her guitar behind it)
FINISH_LEVEL=1         # the club pictures start from level 1, on the line that wins it ...
RESULT_SECONDS=30      # ... this long after the swipe: its result page, where "No, thanks" leads on
CLUB_SECONDS=12        # after "No, thanks": the club, customers seated and walking in
TIP_WALK_SECONDS=1.4   # the overdog walks this long to the left to reach the tip box
TIP_JOYSTICK="-1 0"    # ... with the joystick held so
CLUB_AREAS=(Dance:3 Stage:2 Bar:2 HotTub:2)  # the club's areas and their units (content/club.json)
POINTER_JOYSTICK="-0.88 0.47"  # a first visit: the overdog walks onto the dance unit 1 with the run's
POINTER_WALK_SECONDS=1.25      # doll, and the floor pointer moves on to the unit on offer beside it
# Close-ups of the run: "NAME LEVEL SECONDS STEER" each (the seconds after the swipe, the finger's
# slide as RUN_STEER): the doll from behind in three hair styles (just after a hair door), a row
# of skin-tone doors, a row of skill doors, a saw and a laser from the run camera.
RUN_CLOSEUPS=(
  "hair-ponytail 4 6.5 700"
  "hair-pixie 2 7 700"
  "hair-long 1 11 380"
  "skin-tone-row 3 2.9 540"
  "skill-row 8 14 540"
  "saw 1 3.3 740"
  "laser 4 7.5 700"
)
# Reference-screen points (1080 x 1920, origin bottom-left).
START_SWIPE="swipe 540 900 540 1500"
NO_THANKS="tap 540 320"

OUT=${1:-docs/screenshots}
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

# --- the program
if [ -n "${DOLLCLUB:-}" ]; then
  GAME=$DOLLCLUB
else
  bash scripts/install-deps.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOLLCLUB_TESTS=OFF -DDOLLCLUB_BENCH=OFF
  cmake --build build/release -j "$(nproc)" --target dollclub
  GAME=./build/release/src/app/dollclub
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# A fresh data folder for one picture: level LEVEL to play, no interstitial ads in the way; a
# third argument adds the club of a player who has come a long way (every unit bought and holding
# a doll, the tip box full).
data_folder() {
  local dir=$WORK/$1 level=$2 club=${3:-}
  rm -rf "$dir"
  mkdir -p "$dir"
  echo '{"IsInterstitialOn": false}' >"$dir/remote-config.json"
  "$GAME" prefs --data-dir "$dir" set-string PlayerData \
    "{\"Name\":\"\",\"LevelNumber\":$level,\"CoinCount\":1250,\"SelectedPlayerId\":0}" >/dev/null
  if [ -n "$club" ]; then
    local area count units i n=0
    for area in "${CLUB_AREAS[@]}"; do
      units=""
      count=${area#*:}
      for ((i = 0; i < count; i++, n++)); do
        # A whole doll (no stored chunks: every part shown), each with her own hair.
        units="$units${units:+,}{\"UnlockState\":3,\"DepositedPrice\":0,\"RemainingHp\":8,\"HasDoll\":true,"
        units="$units\"IsDeath\":false,\"DollData\":{\"BodyChunks\":[],\"HairType\":$((n % 8)),\"HairColor\":$((n % 6))}}"
      done
      "$GAME" prefs --data-dir "$dir" set-string "${area%%:*}" "{\"Data\":[$units]}" >/dev/null
    done
    "$GAME" prefs --data-dir "$dir" set-string TipBoxData '{"CurrentTipValue":500}' >/dev/null
  fi
}

# shoot NAME LEVEL CLUB SCRIPT: plays SCRIPT (whose last line is the picture's moment) on a fresh
# data folder and writes OUT/NAME.png.
shoot() {
  local name=$1 level=$2 club=$3 script=$4
  data_folder "$name" "$level" "$club"
  printf '%s\n' "$script" >"$WORK/$name.txt"
  # The game's log goes aside; it is shown when the picture could not be made.
  if ! "$GAME" --headless --size "$SIZE" --data-dir "$WORK/$name" --script "$WORK/$name.txt" \
    --screenshot "$OUT/$name.png" >"$WORK/$name.log" 2>&1; then
    cat "$WORK/$name.log" >&2
    echo "screenshots: $name.png could not be made" >&2
    exit 1
  fi
  echo "screenshots: $OUT/$name.png"
}

# The run's first moves: the swipe from the menu, then one slide of the finger after 3.5 s.
run_start() {
  printf 'wait 2\n%s\nwait 3.5\ndrag 540 900 %s 900 0.3\n' "$START_SWIPE" "$1"
}
# A close-up's moves: the swipe, the finger's slide at once (0.3 s), then the wait to the moment.
closeup_start() {
  printf 'wait 2\n%s\ndrag 540 900 %s 900 0.3\n' "$START_SWIPE" "$1"
  awk -v s="$2" 'BEGIN { printf "wait %.2f", s - 0.3 }'
}
# Seconds still to wait once run_start is over (it takes 3.8 s from the swipe).
after_start() { awk -v s="$1" 'BEGIN { printf "wait %.2f", s - 3.8 }'; }

shoot menu 1 "" "wait 2"
for i in "${!RUN_LEVELS[@]}"; do
  level=${RUN_LEVELS[$i]}
  shoot "$(printf 'run-level%02d' "$level")" "$level" "" \
    "$(run_start "${RUN_STEER[$i]}")
$(after_start "${RUN_SECONDS[$i]}")"
done
for closeup in "${RUN_CLOSEUPS[@]}"; do
  read -r name level seconds steer <<<"$closeup"
  shoot "$name" "$level" "" "$(closeup_start "$steer" "$seconds")"
done
# The finish: autoplay takes the level's skill door and she performs the skill on the platform.
data_folder finish "$PERFORM_LEVEL" ""
if ! "$GAME" --headless --size "$SIZE" --data-dir "$WORK/finish" --autoplay --time "$PERFORM_SECONDS" \
  --screenshot "$OUT/finish.png" >"$WORK/finish.log" 2>&1; then
  cat "$WORK/finish.log" >&2
  echo "screenshots: finish.png could not be made" >&2
  exit 1
fi
echo "screenshots: $OUT/finish.png"
# The result page over her performance: the same autoplay run, recorded, replayed up to the bot's
# first press once she performs (its claim on the result page), then the page is left open.
data_folder perform-run "$PERFORM_LEVEL" ""
"$GAME" --headless --size "$SIZE" --data-dir "$WORK/perform-run" --autoplay --record "$WORK/perform-run.txt" \
  >"$WORK/perform-run.log" 2>&1 || { cat "$WORK/perform-run.log" >&2; exit 1; }
shoot result "$PERFORM_LEVEL" "" "$(awk -v frames="$(awk -v s="$PERFORM_SECONDS" 'BEGIN { print s * 60 }')" '
  /^frame/ { ++seen }
  seen >= frames && /^pointer down/ { exit }
  { print }' "$WORK/perform-run.txt")
wait $RESULT_WAIT"
shoot club "$FINISH_LEVEL" club "$(run_start 600)
$(after_start "$RESULT_SECONDS")
$NO_THANKS
wait $CLUB_SECONDS"
shoot tip-box "$FINISH_LEVEL" club "$(run_start 600)
$(after_start "$RESULT_SECONDS")
$NO_THANKS
wait $CLUB_SECONDS
joystick $TIP_JOYSTICK
wait $TIP_WALK_SECONDS
joystick release
wait 1.5"
shoot club-pointer "$FINISH_LEVEL" "" "$(run_start 600)
$(after_start "$RESULT_SECONDS")
$NO_THANKS
wait 3
joystick $POINTER_JOYSTICK
wait $POINTER_WALK_SECONDS
joystick release
wait 2.5"
