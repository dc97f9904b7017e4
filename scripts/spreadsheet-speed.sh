#!/usr/bin/env bash
# Times armorist-table's export and import of a 10,000-weapon table, as .ods
# and as CSV, against LibreOffice's own headless conversion of the same
# file, which reads or writes that form: the import of weapons.ods against
# LibreOffice converting weapons.ods to CSV, the export to .ods against it
# converting weapons.csv to .ods, and the same the other way for CSV. Goal:
# each at most 0.15 of LibreOffice's time. Whole processes, files included;
# each figure the median of RUNS runs (default 5), the programs taking turns,
# with a Release build in build/bench. LibreOffice (libreoffice-calc-nogui)
# is installed when missing, for this script only; it runs with a profile of
# its own in a temporary folder, made by a first run that is not timed.
#   bash scripts/spreadsheet-speed.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-5}"
weapons=10000
goal=0.15

if ! command -v soffice >/dev/null 2>&1; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get install -y --no-install-recommends libreoffice-calc-nogui >&2
fi

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target armorist-table synthetic_table >/dev/null
table="$build/src/cli/armorist-table"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/synthetic_table" "$weapons" "$work/weapon.dat" realistic
"$table" export -o "$work/weapons.ods" "$work/weapon.dat" 2>/dev/null
"$table" export -o "$work/weapons.csv" "$work/weapon.dat" 2>/dev/null
mkdir "$work/out" "$work/profile"
office=(soffice "-env:UserInstallation=file://$work/profile" --headless --norestore
  --convert-to)
# The profile is made once, before anything is timed.
"${office[@]}" csv --outdir "$work/out" "$work/weapons.ods" >/dev/null 2>&1

# Runs a command with its output thrown away and appends its elapsed
# microseconds to the file named first.
measure() {
  local into="$1"
  shift
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000)) >>"$into"
}

names=(ods-import office-ods-read ods-export office-ods-write csv-import csv-export)
for name in "${names[@]}"; do : >"$work/$name"; done
for ((run = 1; run <= runs; run++)); do
  measure "$work/ods-import" "$table" import -o "$work/from-ods.dat" "$work/weapons.ods"
  measure "$work/office-ods-read" "${office[@]}" csv --outdir "$work/out" "$work/weapons.ods"
  measure "$work/ods-export" "$table" export -o "$work/exported.ods" "$work/weapon.dat"
  measure "$work/office-ods-write" "${office[@]}" ods --outdir "$work/out" "$work/weapons.csv"
  measure "$work/csv-import" "$table" import -o "$work/from-csv.dat" "$work/weapons.csv"
  measure "$work/csv-export" "$table" export -o "$work/exported.csv" "$work/weapon.dat"
done
if ! cmp -s "$work/from-ods.dat" "$work/from-csv.dat"; then
  echo "spreadsheet-speed: the imports of the .ods and the CSV differ" >&2
  exit 1
fi

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# "A ms / B ms = R (goal: at most G): met" or "... not met".
line() {
  awk -v a="$(median "$work/$1")" -v b="$(median "$work/$2")" -v goal="$goal" 'BEGIN {
    r = a / b
    printf "%.1f ms / %.1f ms = %.3fx (goal: at most %s): %s\n", a / 1000, b / 1000, r, goal,
      r <= goal ? "met" : "not met" }'
}

echo "a table of $weapons weapons as modders write them ($(stat -c %s "$work/weapon.dat") bytes;" \
  ".ods $(stat -c %s "$work/weapons.ods") bytes, CSV $(stat -c %s "$work/weapons.csv") bytes);" \
  "medians of $runs runs; $(soffice --version | head -1)"
echo "armorist-table import of the .ods / LibreOffice converting it to CSV: $(line ods-import office-ods-read)"
echo "armorist-table export as .ods / LibreOffice converting the CSV to .ods: $(line ods-export office-ods-write)"
echo "armorist-table import of the CSV / LibreOffice converting it to .ods: $(line csv-import office-ods-write)"
echo "armorist-table export as CSV / LibreOffice converting the .ods to CSV: $(line csv-export office-ods-read)"
