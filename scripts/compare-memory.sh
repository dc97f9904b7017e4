#!/usr/bin/env bash
# Peak memory of armorist-table merge and diff as processes, on the generated
# 100,000-weapon table with 1,000 weapons changed on each side (the tables of
# bench/compare_benchmark), with a Release build in build/bench:
#   merge of the three tables against four times the three files' size
#   (goal: under it); diff of base and ours, against their size.
# Each figure is the median of RUNS runs (default 5), from /usr/bin/time -v.
#   bash scripts/compare-memory.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-5}"
if [ ! -x /usr/bin/time ]; then
  echo "compare-memory: /usr/bin/time is missing; install it with: apt-get install time" >&2
  exit 1
fi

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target armorist-table synthetic_table >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/synthetic_table" 100000 "$work/base.dat"
"$build/bench/synthetic_table" 100000 "$work/ours.dat" ours
"$build/bench/synthetic_table" 100000 "$work/theirs.dat" theirs
three=$(($(stat -c %s "$work/base.dat") + $(stat -c %s "$work/ours.dat") + $(stat -c %s "$work/theirs.dat")))
two=$(($(stat -c %s "$work/base.dat") + $(stat -c %s "$work/ours.dat")))

table="$build/src/cli/armorist-table"
# Peak resident memory in KiB of one run; the exit status must be the given one.
peak_kib() {
  local expected="$1"
  shift
  local status=0
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || status=$?
  if [ "$status" != "$expected" ]; then
    echo "compare-memory: '$*' exited with $status:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

merges=()
diffs=()
for ((run = 1; run <= runs; run++)); do
  merges+=("$(peak_kib 0 "$table" merge -o "$work/merged.dat" "$work/base.dat" "$work/ours.dat" "$work/theirs.dat")")
  diffs+=("$(peak_kib 1 "$table" diff "$work/base.dat" "$work/ours.dat")")
done
merge_kib=$(printf '%s\n' "${merges[@]}" | median)
diff_kib=$(printf '%s\n' "${diffs[@]}" | median)

awk -v merge="$merge_kib" -v diff="$diff_kib" -v three="$three" -v two="$two" -v runs="$runs" 'BEGIN {
  merge_ratio = merge * 1024 / three
  printf "peak resident memory, median of %d runs; 100,000 weapons, 1,000 changed on each side\n", runs
  printf "  merge: %.1f MiB = %.2fx the three files (%.1f MiB) (goal: under 4) %s\n",
    merge / 1024, merge_ratio, three / 1048576, merge_ratio < 4 ? "met" : "MISSED"
  printf "  diff:  %.1f MiB = %.2fx the two files (%.1f MiB)\n", diff / 1024, diff * 1024 / two, two / 1048576
  exit merge_ratio < 4 ? 0 : 1
}'
