#!/usr/bin/env bash
# Every goal of the README's Performance tables with its figure and whether
# it is met, in one run: makes the Release build in build/bench, runs each
# benchmark program and each measuring script once, and prints every line of
# theirs that states a goal, "met" or "not met" in front. The whole output
# of each is kept in the folder named at the end. Takes about ten minutes;
# start-up needs Xvfb, the spreadsheet goals LibreOffice (both installed when
# missing).
#   bash scripts/performance-goals.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" >/dev/null

logs=$(mktemp -d)
failed=()
# Runs one measurement; its output goes to $logs/NAME.
measure() {
  local name="$1"
  shift
  echo "performance-goals: $name..." >&2
  if ! "$@" >"$logs/$name" 2>&1; then
    failed+=("$name")
  fi
}

measure weapondata "$build/bench/weapondata_benchmark"
measure window "$build/bench/window_benchmark"
measure window-memory bash scripts/window-memory.sh "$build/bench/window_benchmark"
measure startup bash scripts/startup-time.sh "$build" 21
measure table "$build/bench/table_benchmark"
measure compare "$build/bench/compare_benchmark"
measure compare-memory bash scripts/compare-memory.sh
measure command-speed bash scripts/command-speed.sh
measure spreadsheet-speed bash scripts/spreadsheet-speed.sh

# A line of a goal either ends in its verdict ("met", "MISSED", "not met")
# or gives its figure just before "(goal: at most G)" or "(goal: under G)".
for name in weapondata window window-memory startup table compare compare-memory command-speed \
  spreadsheet-speed; do
  { sed 's/\x1b\[[0-9;]*m//g' "$logs/$name" | grep 'goal' || true; } | sed 's/^[[:space:]]*//' | awk -v name="$name" '
    {
      line = $0
      verdict = ""
      if (line ~ /(not met|MISSED)$/) verdict = "not met"
      else if (line ~ / met$/) verdict = "met"
      else if (match(line, /\(goal: (at most|under) [0-9.]+/)) {
        goal = substr(line, RSTART, RLENGTH)
        under = goal ~ /under/
        sub(/.* /, "", goal)
        before = substr(line, 1, RSTART - 1)
        if (match(before, /[0-9.]+[^0-9.]*$/)) {
          figure = substr(before, RSTART) + 0
          verdict = (under ? figure < goal + 0 : figure <= goal + 0) ? "met" : "not met"
        }
      }
      if (verdict == "") verdict = "?"
      printf "%-8s %-15s %s\n", verdict, name, line
    }'
done
if [ ${#failed[@]} -gt 0 ]; then
  # startup-time.sh also ends so when its goal is missed.
  echo "these measurements ended with a failure status: ${failed[*]}" >&2
fi
echo "the whole output of each measurement: $logs"
