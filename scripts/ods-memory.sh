#!/usr/bin/env bash
# Peak memory of armorist-table import of an OpenDocument spreadsheet as a
# process: the generated 100,000-weapon table exported as .ods, then imported,
# with a Release build in build/bench; against the .ods file's unpacked size
# (the sum of its entries' sizes; goal: under 4 times it). The CSV import of
# the same table is shown beside it. Each figure is the median of RUNS runs
# (default 5), from /usr/bin/time -v.
#   bash scripts/ods-memory.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-5}"
if [ ! -x /usr/bin/time ]; then
  echo "ods-memory: /usr/bin/time is missing; install it with: apt-get install time" >&2
  exit 1
fi

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target armorist-table synthetic_table >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
table="$build/src/cli/armorist-table"
"$build/bench/synthetic_table" 100000 "$work/weapon.dat"
"$table" export -o "$work/weapons.ods" "$work/weapon.dat" 2>/dev/null
"$table" export -o "$work/weapons.csv" "$work/weapon.dat" 2>/dev/null
unpacked=$(python3 -c 'import sys, zipfile; print(sum(i.file_size for i in zipfile.ZipFile(sys.argv[1]).infolist()))' "$work/weapons.ods")

peak_kib() {
  local status=0
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || status=$?
  if [ "$status" != 0 ]; then
    echo "ods-memory: '$*' exited with $status:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ods=()
csv=()
for ((run = 1; run <= runs; run++)); do
  ods+=("$(peak_kib "$table" import -o "$work/from-ods.dat" "$work/weapons.ods")")
  csv+=("$(peak_kib "$table" import -o "$work/from-csv.dat" "$work/weapons.csv")")
done
ods_kib=$(printf '%s\n' "${ods[@]}" | median)
csv_kib=$(printf '%s\n' "${csv[@]}" | median)
packed=$(stat -c %s "$work/weapons.ods")
csv_size=$(stat -c %s "$work/weapons.csv")

awk -v ods="$ods_kib" -v csv="$csv_kib" -v unpacked="$unpacked" -v packed="$packed" \
    -v csvsize="$csv_size" -v runs="$runs" 'BEGIN {
  ratio = ods * 1024 / unpacked
  printf "peak resident memory of import, median of %d runs; 100,000 weapons\n", runs
  printf "  .ods: %.1f MiB = %.2fx its unpacked size (%.1f MiB; %.1f MiB packed) (goal: under 4) %s\n",
    ods / 1024, ratio, unpacked / 1048576, packed / 1048576, ratio < 4 ? "met" : "MISSED"
  printf "  CSV:  %.1f MiB = %.2fx its size (%.1f MiB)\n", csv / 1024, csv * 1024 / csvsize, csvsize / 1048576
  exit ratio < 4 ? 0 : 1
}'
