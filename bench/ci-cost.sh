#!/usr/bin/env bash
# What the CI costs on a small cold machine: runs .ci/run on a fresh clone of the current commit with the
# compiler cache off and the browser build's library cache empty, pinned to two processors, and prints
# each stage's wall time and processor time (core-seconds, user + system) from the run's stage marks.
#
#   bash bench/ci-cost.sh [-c CPUS] [-o LOG]
#     -c CPUS  the processors to pin to, as taskset takes them (default 0,1)
#     -o LOG   where the run's whole output goes (default: ci-cost.log in the scratch folder)
#
# Processor time is the figure to compare on a shared machine: others' work stretches the wall time of
# a pinned run, hardly its core-seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

CPUS=0,1
LOG=""
while [ $# -gt 0 ]; do
  case "$1" in
    -c) CPUS=$2; shift 2 ;;
    -o) LOG=$2; shift 2 ;;
    *) echo "ci-cost: unknown option $1" >&2; exit 2 ;;
  esac
done

SCRATCH=$(mktemp -d)
LOG=${LOG:-$SCRATCH/ci-cost.log}
git clone -q "$PWD" "$SCRATCH/clone"
git -C "$SCRATCH/clone" checkout -q "$(git rev-parse HEAD)"
echo "ci-cost: $(git rev-parse --short HEAD) on processors $CPUS, output in $LOG"

status=0
(cd "$SCRATCH/clone" && CCACHE_DISABLE=1 DOLLCLUB_WEB_CACHE="$SCRATCH/web-cache" taskset -c "$CPUS" bash .ci/run) \
  >"$LOG" 2>&1 || status=$?

# Stage marks read "== NAME (at Ns, C core-s)": a stage costs the difference to the next mark.
awk '/^== .*\(at [0-9]+s, [0-9]+ core-s\)$/ {
       line = $0; sub(/^== /, "", line)
       at = line; sub(/.*\(at /, "", at); sub(/s, .*/, "", at)
       cs = line; sub(/.*s, /, "", cs); sub(/ core-s\)$/, "", cs)
       name = line; sub(/ \(at [0-9]+s, [0-9]+ core-s\)$/, "", name)
       if (n > 0) printf "%-60s %7d s %8d core-s\n", prev, at - prevAt, cs - prevCs
       prev = name; prevAt = at; prevCs = cs; n++
     }
     END { printf "%-60s %7d s %8d core-s\n", "whole run", prevAt, prevCs }' "$LOG"
if [ "$status" -ne 0 ]; then
  echo "ci-cost: the run failed (exit $status); see $LOG" >&2
fi
exit "$status"
