#!/usr/bin/env bash
# Kills the real game (SIGKILL) N times during autoplay with club visits and checks, after every kill,
# that what was saved is whole and that nothing earned was lost or made twice.
#
#   bash scripts/kill-soak.sh N [SEED]
#
# DOLLCLUB is the program (default build/ci/src/app/dollclub); KILL_SOAK_DIR keeps the data folders
# (default: a temporary folder, removed at the end when every check passed); KILL_SOAK_SECONDS ends
# the soak early, after the kill that passes that much time. Exit 0 when every check
# passed, 1 when one failed (each failure is printed with the kill it followed), 2 for bad arguments.
#
# Two kinds of kill, chosen at random, each starting from the data folder the kill before left:
#  - at a random moment: the program is killed from outside after a random fraction of a second;
#  - right after a commit: the program kills itself after its Nth commit to the store (the test hook
#    DOLLCLUB_TEST_KILL_AFTER_COMMIT). The same seed from the same folder plays the same run, so a
#    second run from a copy of the folder, killed one commit earlier, gives the commit before: the
#    two are checked as one step of the game.
# After every kill: the store opens and passes integrity_check, every record parses with the members
# and kinds the game writes, no record or file was kept aside as damaged, money, tips, deposits and
# lives are not negative, the overdog carries no more dolls than it has places for; against the state
# the kill before left (or the commit before): the level never goes back, the money the player owns
# (money + deposits in units + the tip box + what a completed level still owes + tip notes on the
# floor) never shrinks, and no doll appears without a completed level. One step of the game (two commits in a row) may advance the level by one at most, and a
# level advance pays its reward and brings its doll in that same step; dolls leave only by dying or
# by giving their place on a full overdog to a new one.
# Over the whole soak the analytics log shows each doll placed in a unit switched off once at most.
# Every hundred kills the soak starts again from an empty folder. Every tenth kill and at the end the game is started again: as loaded, it shows the stored level,
# money, tips, deposits and carried dolls (settling may add, never take away), and it plays on to
# complete a level.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: scripts/kill-soak.sh N [SEED]   (N kills, N >= 1)" >&2
  exit 2
fi
PROGRAM=${DOLLCLUB:-build/ci/src/app/dollclub}
if [ ! -x "$PROGRAM" ]; then
  echo "kill-soak: no program at $PROGRAM (build first, or set DOLLCLUB)" >&2
  exit 2
fi
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
exec python3 - "$PROGRAM" "$1" "${2:-1}" "${KILL_SOAK_DIR:-}" "$PWD/content/club.json" "${KILL_SOAK_SECONDS:-0}" <<'PY'
import json, os, random, re, shutil, signal, sqlite3, subprocess, sys, tempfile, time

program, kills, seed, keep_dir, club_file = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
time_limit = float(sys.argv[6])
rng = random.Random(seed)
work = keep_dir or tempfile.mkdtemp(prefix="kill-soak-")
os.makedirs(work, exist_ok=True)
folder = os.path.join(work, "data")
os.makedirs(folder, exist_ok=True)
STORE = "prefs.sqlite3"
AREAS = ("Dance", "Stage", "Bar", "HotTub")
MAX_COMMIT = 150          # one to three levels of play
MAX_KILL_SECONDS = 0.6    # headless autoplay plays about three levels a second
RESTART_EVERY = 10
TIP_BOX_CAPACITY = 500    # the tip box's built-in capacity (the soak runs without remote values)
FRESH_EVERY = 100         # later levels play slower; a fresh folder also kills the first run
try:
    CLUB = json.load(open(club_file))
    CARRY_PLACES = len(CLUB["overdog"]["carryPlaces"])
    # A unit's analytics name (area type, unit id) -> its place in the stored records ("Stage[0]").
    UNIT_NAMES = {(AREAS.index(area["type"]), unit["id"]): f"{area['type']}[{index}]"
                  for area in CLUB["areas"] for index, unit in enumerate(area["units"])}
except Exception:
    CARRY_PLACES, UNIT_NAMES = 3, {}
failures = []
counts = {"timed": 0, "commit": 0, "restarts": 0, "levels": 0}

def fail(kill, what):
    failures.append(f"kill {kill}: {what}")
    print(f"kill-soak: FAIL kill {kill}: {what}", flush=True)

def play(data, run_seed, env_extra=None, extra=(), timeout=None):
    env = dict(os.environ)
    env.update(env_extra or {})
    args = [program, "--headless", "--data-dir", data, "--seed", str(run_seed)] + list(extra)
    return subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, env=env)

def autoplay_args():
    return ["--autoplay", "--levels", "10000"]

def record(value, key, problems):
    try:
        parsed = json.loads(value)
    except Exception as error:
        problems.append(f"{key} does not parse: {error}")
        return None
    if not isinstance(parsed, dict):
        problems.append(f"{key} is not a record")
        return None
    return parsed

def need(record_, member, kind, key, problems):
    value = record_.get(member)
    ok = isinstance(value, kind) and not (kind is int and isinstance(value, bool))
    if not ok:
        problems.append(f"{key}.{member} is {value!r}, not a {kind.__name__}")
        return kind()
    return value

def read_state(data):
    """The committed state of a data folder, or (None, problems)."""
    problems = []
    for name in os.listdir(data):
        if ".corrupt" in name:
            problems.append(f"a damaged store was set aside: {name}")
    path = os.path.join(data, STORE)
    if not os.path.exists(path):
        return {"level": 1, "money": 0, "tip": 0, "deposits": {}, "carried": 0, "living": {}, "fresh": True}, problems
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        check = db.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            problems.append(f"integrity_check: {check[:3]}")
        rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
        db.close()
    except sqlite3.Error as error:
        return None, problems + [f"the store does not open: {error}"]
    for key in rows:
        if ".corrupt" in key:
            problems.append(f"a record was kept aside: {key}")
    state = {"level": 1, "money": 0, "tip": 0, "deposits": {}, "carried": 0, "living": {}, "hp": {}, "fresh": False}
    if "PlayerData" in rows:
        player = record(rows["PlayerData"], "PlayerData", problems) or {}
        state["level"] = need(player, "LevelNumber", int, "PlayerData", problems)
        state["money"] = need(player, "CoinCount", int, "PlayerData", problems)
        need(player, "PlayerPurchaseData", list, "PlayerData", problems)
        if state["level"] < 1: problems.append(f"level {state['level']}")
        if state["money"] < 0: problems.append(f"money {state['money']}")
    if "TipBoxData" in rows:
        tips = record(rows["TipBoxData"], "TipBoxData", problems) or {}
        state["tip"] = need(tips, "CurrentTipValue", int, "TipBoxData", problems)
        if state["tip"] < 0: problems.append(f"tip box {state['tip']}")
    # What a completed level earned and has not yet handed out, and tip notes lying on the floor:
    # the player's as much as the money in the purse.
    state["pending"], state["pendingDoll"] = 0, 0
    if "PendingResult" in rows:
        pending = record(rows["PendingResult"], "PendingResult", problems) or {}
        for member in ("Reward", "TipShare"):
            owed = need(pending, member, int, "PendingResult", problems)
            if owed < 0: problems.append(f"PendingResult.{member} {owed}")
            # The tip box holds TIP_BOX_CAPACITY at most: a level's share beyond its room is not
            # the player's (the box is full), so it is owed only up to that room.
            if member == "TipShare":
                owed = min(owed, max(TIP_BOX_CAPACITY - state["tip"], 0))
            state["pending"] += max(owed, 0)
        state["pendingDoll"] = int(need(pending, "HasDoll", bool, "PendingResult", problems))
        # A level's result is stored first: the level it names counts as completed from then on
        # (a start that finds it settles it, the level advance included).
        state["level"] = max(state["level"], need(pending, "LevelNumber", int, "PendingResult", problems) + 1)
    if "TipMoneyOnFloor" in rows:
        floor = rows["TipMoneyOnFloor"]
        if not isinstance(floor, int) or isinstance(floor, bool) or floor < 0:
            problems.append(f"TipMoneyOnFloor is {floor!r}")
        else:
            state["pending"] += floor
    if "OverdogData" in rows:
        overdog = record(rows["OverdogData"], "OverdogData", problems) or {}
        dolls = need(overdog, "Dolls", list, "OverdogData", problems)
        state["carried"] = len(dolls)
        if len(dolls) > CARRY_PLACES:
            problems.append(f"the overdog carries {len(dolls)} dolls on {CARRY_PLACES} places")
        for doll in dolls:
            if not isinstance(doll, dict) or not isinstance(doll.get("BodyChunks"), list):
                problems.append(f"a carried doll is not a doll record: {str(doll)[:80]}")
    for area in AREAS:
        if area not in rows:
            continue
        units = record(rows[area], area, problems) or {}
        for index, unit in enumerate(need(units, "Data", list, area, problems)):
            name = f"{area}[{index}]"
            if not isinstance(unit, dict):
                problems.append(f"{name} is not a unit record")
                continue
            deposit = need(unit, "DepositedPrice", int, name, problems)
            hp = need(unit, "RemainingHp", int, name, problems)
            has = need(unit, "HasDoll", bool, name, problems)
            need(unit, "IsDeath", bool, name, problems)
            need(unit, "UnlockState", int, name, problems)
            if not isinstance(unit.get("DollData"), dict):
                problems.append(f"{name}.DollData is not a doll record")
            if deposit < 0: problems.append(f"{name} deposit {deposit}")
            if hp < 0: problems.append(f"{name} life {hp}")
            state["deposits"][name] = deposit
            state["living"][name] = bool(has and hp > 0)
            state["hp"][name] = hp
    return state, problems

def owned(state):
    return state["money"] + state["tip"] + sum(state["deposits"].values()) + state.get("pending", 0)

def dolls(state):
    return state["carried"] + sum(state["living"].values()) + state.get("pendingDoll", 0)

def check_against(kill, before, after, label):
    """What any later committed state must keep of an earlier one."""
    if after["level"] < before["level"]:
        fail(kill, f"{label}: level went back from {before['level']} to {after['level']}")
    if owned(after) < owned(before):
        fail(kill, f"{label}: money + deposits + tips went down from {owned(before)} to {owned(after)} "
                   f"(money {before['money']} -> {after['money']}, tips {before['tip']} -> {after['tip']})")
    advanced = after["level"] - before["level"]
    if dolls(after) > dolls(before) + max(advanced, 0):
        fail(kill, f"{label}: {dolls(after) - dolls(before)} more dolls stored after {advanced} levels "
                   f"(carried {before['carried']} -> {after['carried']}, living in units "
                   f"{sum(before['living'].values())} -> {sum(after['living'].values())})")

def check_step(kill, before, after, commit):
    """Two commits in a row: one step of the game."""
    label = f"commits {commit - 1} -> {commit}"
    check_against(kill, before, after, label)
    advanced = after["level"] - before["level"]
    if advanced > 1:
        fail(kill, f"{label}: the level went up by {advanced} in one commit")
    if advanced == 1 and owned(after) <= owned(before):
        fail(kill, f"{label}: level {before['level']} completed without its reward "
                   f"(money {before['money']} -> {after['money']}, tips {before['tip']} -> {after['tip']})")
    gained = dolls(after) - dolls(before)
    if gained > 0 and advanced == 0:
        fail(kill, f"{label}: a doll stored without a level completed in the same commit "
                   f"(carried {before['carried']} -> {after['carried']})")
    if advanced == 1 and gained < 1 and after["carried"] < CARRY_PLACES:
        fail(kill, f"{label}: level {before['level']} completed without its doll "
                   f"(carried {before['carried']} -> {after['carried']})")
    died = sum(1 for unit, alive in before["living"].items() if alive and not after["living"].get(unit, False))
    # A doll boarding a full overdog takes the place of the oldest one, which is gone.
    boarded = advanced > 0 or after.get("pendingDoll", 0) < before.get("pendingDoll", 0)
    replaced = 1 if boarded and after["carried"] == CARRY_PLACES else 0
    if gained < -(died + replaced):
        fail(kill, f"{label}: {-gained} dolls gone, {died} died (carried {before['carried']} -> "
                   f"{after['carried']})")

class DeathLedger:
    """The analytics log of the soak's folder, read on as it grows: a unit's doll is switched off
    ("unit_deactivated") at most once between two dolls placed in it ("unit_activated"); a second
    time means a life and its payouts came back after a restart and were paid again. A kill right
    after a doll's placement was saved may leave its "unit_activated" unsent: a kill that finds the
    unit's doll dead, or (with no "unit_activated" since the kill before) a livelier one than the
    kill before found, starts its count again."""
    def __init__(self):
        self.reset()

    def reset(self):
        self.offset = 0
        self.deaths = {}
        self.lives = {}
        self.placed = set()  # units with a "unit_activated" since the last kill

    def saw(self, state):
        for unit, name in UNIT_NAMES.items():
            if name not in state.get("hp", {}):
                continue
            hp = state["hp"][name]
            if not state["living"][name] or (hp > self.lives.get(unit, 0) and unit not in self.placed):
                self.deaths[unit] = 0
            self.lives[unit] = hp if state["living"][name] else 0
        self.placed.clear()

    def check(self, kill, data):
        path = os.path.join(data, "analytics.jsonl")
        if not os.path.exists(path):
            return
        with open(path, "rb") as log:
            log.seek(self.offset)
            text = log.read()
        end = text.rfind(b"\n") + 1  # a line still being written waits for the next look
        self.offset += end
        for line in text[:end].splitlines():
            try:
                event = json.loads(line)
                name, params = event["name"], event.get("params", {})
                unit = (params["unit_type"], params["unit_sorting_id"])
            except (ValueError, KeyError, TypeError):
                continue  # torn by a kill, or not a unit's event
            if name == "unit_activated":
                self.deaths[unit] = 0
                self.placed.add(unit)
            elif name == "unit_deactivated":
                self.deaths[unit] = self.deaths.get(unit, 0) + 1
                if self.deaths[unit] == 2:
                    fail(kill, f"unit {unit[0]}/{unit[1]}: the same doll switched off twice (its life and "
                               f"payouts came back after a restart)")

deaths = DeathLedger()

def wait_killed(process, kill, label):
    out, _ = process.communicate()
    if process.returncode != -signal.SIGKILL:
        fail(kill, f"{label}: the program ended with status {process.returncode} before the kill")
        return False
    return True

def timed_kill(kill, run_seed):
    process = play(folder, run_seed, extra=autoplay_args())
    time.sleep(rng.uniform(0.0, MAX_KILL_SECONDS))
    process.send_signal(signal.SIGKILL)
    wait_killed(process, kill, "a kill at a random moment")

def commit_kill(kill, run_seed):
    """Kills after commit n; from a copy of the folder, after commit n-1 too. Returns both states."""
    commit = rng.randint(2, MAX_COMMIT)
    earlier = os.path.join(work, "earlier")
    shutil.rmtree(earlier, ignore_errors=True)
    shutil.copytree(folder, earlier)
    states = []
    for data, n in ((earlier, commit - 1), (folder, commit)):
        process = play(data, run_seed, {"DOLLCLUB_TEST_KILL_AFTER_COMMIT": str(n)}, autoplay_args())
        if not wait_killed(process, kill, f"a kill after commit {n}"):
            return None
        state, problems = read_state(data)
        for problem in problems: fail(kill, f"after commit {n}: {problem}")
        states.append(state)
    if states[0] and states[1]:
        check_step(kill, states[0], states[1], commit)

def last_dump(output):
    lines = output.decode(errors="replace").strip().splitlines()
    try:
        return json.loads(lines[-1]) if lines else None
    except json.JSONDecodeError:
        return None

def restart(kill, state, run_seed):
    """The game started again: as loaded it shows what was stored, and it plays on."""
    counts["restarts"] += 1
    scratch = os.path.join(work, "restart")
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(folder, scratch)
    out, _ = play(scratch, run_seed, extra=["--frames", "90", "--dump"]).communicate()
    shown = last_dump(out)
    if not shown or shown.get("level") is None:
        fail(kill, "restarted: no state dump after 90 frames")
    else:
        if not shown.get("storage", {}).get("writable", False):
            fail(kill, f"restarted: progress is not being saved ({shown.get('storage')})")
        if shown["level"] != state["level"]:
            fail(kill, f"restarted: level {shown['level']}, stored {state['level']}")
        if shown.get("money", -1) < state["money"]:
            fail(kill, f"restarted: money {shown.get('money')}, stored {state['money']}")
        if shown.get("tipBox", {}).get("value", -1) < state["tip"]:
            fail(kill, f"restarted: tip box {shown.get('tipBox')}, stored {state['tip']}")
        if shown.get("overdog", {}).get("dolls", -1) < state["carried"]:
            fail(kill, f"restarted: carries {shown.get('overdog', {}).get('dolls')}, stored {state['carried']}")
        for area, units in (shown.get("club") or {}).items():
            for index, unit in enumerate(units):
                name = f"{area}[{index}]"
                if name in state["deposits"] and unit.get("deposited") != state["deposits"][name]:
                    fail(kill, f"restarted: {name} deposit {unit.get('deposited')}, stored {state['deposits'][name]}")
    process = play(scratch, run_seed, extra=["--autoplay", "--levels", "1", "--dump"])
    try:
        out, _ = process.communicate(timeout=300)
    except subprocess.TimeoutExpired:
        process.kill()
        out, _ = process.communicate()
    played = last_dump(out)
    if process.returncode != 0 or not played or played.get("autoplay", {}).get("levelsCompleted") != 1:
        fail(kill, f"restarted: did not play a level on (status {process.returncode})")
    after, problems = read_state(scratch)
    for problem in problems: fail(kill, f"restarted: {problem}")
    if after and after["level"] != state["level"] + 1:
        fail(kill, f"restarted: the level played on was not saved (level {state['level']} -> {after['level']})")
    shutil.rmtree(scratch, ignore_errors=True)

started = time.time()
highest = 1
previous, problems = read_state(folder)
for kill in range(1, kills + 1):
    run_seed = rng.randint(1, 1 << 30)
    if kill % FRESH_EVERY == 1 and kill > 1:
        shutil.rmtree(folder)
        os.makedirs(folder)
        deaths.reset()
        previous, problems = read_state(folder)
    if rng.random() < 0.5:
        counts["timed"] += 1
        timed_kill(kill, run_seed)
    else:
        counts["commit"] += 1
        commit_kill(kill, run_seed)
    state, problems = read_state(folder)
    for problem in problems: fail(kill, problem)
    deaths.check(kill, folder)
    if state is not None:
        deaths.saw(state)
    if state is None:
        break
    if previous is not None:
        check_against(kill, previous, state, "since the kill before")
    previous = state
    out_of_time = time_limit > 0 and time.time() - started > time_limit
    if kill % RESTART_EVERY == 0 or kill == kills or out_of_time:
        restart(kill, state, run_seed)
    highest = max(highest, state["level"])
    if out_of_time:
        break
    if kill % 100 == 0:
        print(f"kill-soak: {kill} kills, level {state['level']}, money {state['money']}, "
              f"{len(failures)} failures, {time.time() - started:.0f} s", flush=True)

print(f"kill-soak: {kill} kills ({counts['timed']} at random moments, {counts['commit']} right after a "
      f"commit), {counts['restarts']} restarts, highest level {highest}, "
      f"{len(failures)} failures, {time.time() - started:.0f} s")
if failures:
    kinds = {}
    for line in failures:
        what = line.split(": ", 1)[1].split(" (")[0]
        what = re.sub(r"-?\d+", "N", what)
        kinds[what] = kinds.get(what, 0) + 1
    for what, count in sorted(kinds.items(), key=lambda item: -item[1]):
        print(f"kill-soak:   {count} x {what}")
    print(f"kill-soak: data folders kept in {work}")
    sys.exit(1)
if not keep_dir:
    shutil.rmtree(work, ignore_errors=True)
PY
