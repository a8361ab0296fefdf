#!/usr/bin/env bash
# Plays 1,000 levels with the autoplay bot (the real program, headless, club visits included) and
# reports the process's peak resident memory (VmHWM) and resident memory (VmRSS) as the 10th, 100th,
# 500th and 1,000th level is completed, and each mark's peak against the peak at level 100.
#
#   bash bench/memory-soak.sh [LEVELS] [SEED]     (LEVELS default 1000; the marks past it are skipped)
#
# DOLLCLUB is the program (default build/ci/src/app/dollclub). The level is read from the saved
# store as the game plays (it saves at every completed level); memory is looked at ten times a
# second, so a mark is taken within a tenth of a second of its level's completion.
set -euo pipefail
cd "$(dirname "$0")/.."
PROGRAM=${DOLLCLUB:-build/ci/src/app/dollclub}
if [ ! -x "$PROGRAM" ]; then
  echo "memory-soak: no program at $PROGRAM (build first, or set DOLLCLUB)" >&2
  exit 2
fi
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
exec python3 - "$PROGRAM" "${1:-1000}" "${2:-5}" <<'PY'
import json, os, sqlite3, subprocess, sys, tempfile, time

program, levels, seed = sys.argv[1], int(sys.argv[2]), sys.argv[3]
marks = [mark for mark in (10, 100, 500, 1000) if mark <= levels] or [levels]
folder = tempfile.mkdtemp(prefix="memory-soak-")

def status(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as lines:
        for line in lines:
            name, _, value = line.partition(":")
            if name in ("VmHWM", "VmRSS"):
                fields[name] = int(value.split()[0]) / 1024.0
    return fields

def completed():
    try:
        db = sqlite3.connect(f"file:{folder}/prefs.sqlite3?mode=ro", uri=True, timeout=1)
        row = db.execute("SELECT value FROM prefs WHERE key = 'PlayerData'").fetchone()
        db.close()
        return json.loads(row[0])["LevelNumber"] - 1 if row else 0
    except (sqlite3.Error, ValueError, KeyError, TypeError):
        return 0

started = time.time()
game = subprocess.Popen([program, "--headless", "--autoplay", "--levels", str(levels), "--data-dir", folder,
                         "--seed", seed], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
taken = []
try:
    while game.poll() is None and len(taken) < len(marks):
        try:
            memory = status(game.pid)
        except OSError:
            break
        done = completed()
        while len(taken) < len(marks) and done >= marks[len(taken)]:
            taken.append((marks[len(taken)], done, memory, time.time() - started))
        time.sleep(0.1)
    game.wait()
finally:
    if game.poll() is None:
        game.kill()
print(f"memory-soak: {levels} levels, seed {seed}, exit status {game.returncode}, {time.time() - started:.0f} s")
reference = next((memory["VmHWM"] for mark, _, memory, _ in taken if mark == 100), None)
for mark, done, memory, seconds in taken:
    against = f", {100.0 * (memory['VmHWM'] / reference - 1.0):+.1f} % of the peak at 100" if reference else ""
    print(f"memory-soak: level {mark:5d} (seen at {done}, {seconds:6.0f} s): peak {memory['VmHWM']:7.1f} MiB, "
          f"resident {memory['VmRSS']:7.1f} MiB{against}")
missing = [mark for mark in marks if mark not in [t[0] for t in taken]]
if missing or game.returncode != 0:
    print(f"memory-soak: the run ended before levels {missing} (status {game.returncode})")
    sys.exit(1)
import shutil
shutil.rmtree(folder, ignore_errors=True)
PY
