#!/usr/bin/env bash
# Times the command-line programs as whole processes on the generated
# 100,000-weapon table, with a Release build in build/bench:
#   armorist-check against a one-line mawk script that checks the field count
#   and repeated identifiers (goal: at most half its time, and peak memory
#   under twice the file's size);
#   armorist-table export followed by import against sed collapsing the runs
#   of blanks (goal: faster).
# Each figure is the median of RUNS runs (default 7), the programs taking
# turns, wall-clock time and peak memory from /usr/bin/time -v.
#   bash scripts/command-speed.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-7}"
for tool in mawk sed /usr/bin/time; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "command-speed: $tool is missing; install it with: apt-get install ${tool##*/}" >&2
    exit 1
  fi
done

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target armorist-check armorist-table synthetic_table >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
table="$work/weapon.dat"
"$build/bench/synthetic_table" 100000 "$table"
size=$(stat -c %s "$table")

check=("$build/src/check/armorist-check" "$table")
awk_script='!/^#/ && $0 != "" && $0 != "ENDWEAPONDATA" { n = split($0, a, /[ \t]+/); if (n != 22) print FILENAME ":" NR ": bad"; if (seen[toupper(a[1])]++) print FILENAME ":" NR ": dup" }'
mawk_check=(mawk "$awk_script" "$table")
export_table=("$build/src/table/armorist-table" export "$table" -o "$work/weapons.csv")
import_table=("$build/src/table/armorist-table" import "$work/weapons.csv" -o "$work/imported.dat")
sed_collapse=(sed -E 's/[[:blank:]]+/ /g' "$table")

# Runs a command once with its output thrown away; appends "SECONDS KIB" to
# the file named first.
measure() {
  local into="$1"
  shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || true
  end=$(date +%s%N)
  local kib
  kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time")
  echo "$(( (end - start) / 1000 )) $kib" >>"$into"
}

for name in mawk check export import sed; do : >"$work/$name"; done
for ((run = 1; run <= runs; run++)); do
  measure "$work/mawk" "${mawk_check[@]}"
  measure "$work/check" "${check[@]}"
  measure "$work/export" "${export_table[@]}"
  measure "$work/import" "${import_table[@]}"
  measure "$work/sed" "${sed_collapse[@]}"
done

# The median of a column (1: microseconds, 2: KiB) of a file of runs.
median() {
  sort -n -k"$2","$2" "$1" | awk -v col="$2" '{ v[NR] = $col } END { print v[int((NR + 1) / 2)] }'
}

ms() { awk -v us="$1" 'BEGIN { printf "%.0f ms", us / 1000 }'; }
mib() { awk -v kib="$1" 'BEGIN { printf "%.1f MiB", kib / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

mawk_us=$(median "$work/mawk" 1)
check_us=$(median "$work/check" 1)
check_kib=$(median "$work/check" 2)
export_us=$(median "$work/export" 1)
import_us=$(median "$work/import" 1)
sed_us=$(median "$work/sed" 1)
table_us=$((export_us + import_us))
file_mib=$(awk -v b="$size" 'BEGIN { printf "%.1f MiB", b / 1048576 }')

echo "table: 100,000 weapons, $file_mib; medians of $runs runs"
echo "armorist-check: $(ms "$check_us"), mawk script: $(ms "$mawk_us"):" \
  "$(ratio "$check_us" "$mawk_us")x (goal: at most 0.5)"
echo "armorist-check peak memory: $(mib "$check_kib") = $(ratio "$((check_kib * 1024))" "$size")x" \
  "the file (goal: under 2)"
echo "armorist-table export + import: $(ms "$export_us") + $(ms "$import_us") = $(ms "$table_us")," \
  "sed: $(ms "$sed_us"): $(ratio "$table_us" "$sed_us")x (goal: under 1)"
echo "peak memory: export $(mib "$(median "$work/export" 2)"), import $(mib "$(median "$work/import" 2)")," \
  "mawk $(mib "$(median "$work/mawk" 2)"), sed $(mib "$(median "$work/sed" 2)")"
