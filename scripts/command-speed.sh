#!/usr/bin/env bash
# Times the command-line programs as whole processes, with a Release build in
# build/bench:
#   armorist-check on a generated table of 100,000 weapons whose every value
#   is of its kind (no findings), against a one-line mawk script that checks
#   the field count and repeated identifiers (goal: at most 0.2 of its time)
#   and against `wc -l` (goal: at most 10 times); its peak memory there
#   (goal: at most 1.2 times the file) and on the same table with ten values
#   of each weapon not of their kind, a million warnings (goal: at most 2
#   times the file);
#   armorist-table export followed by import of the benchmarks' table
#   against sed collapsing the runs of blanks (goal: faster).
# Each figure is the median of RUNS runs (default 7), the programs taking
# turns, wall-clock time and peak memory from /usr/bin/time -v. Each goal is
# printed on a line of its own that ends in "met" or "not met".
#   bash scripts/command-speed.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-7}"
for tool in mawk sed wc /usr/bin/time; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "command-speed: $tool is missing; install it with: apt-get install ${tool##*/}" >&2
    exit 1
  fi
done

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target armorist-check armorist-table synthetic_table >/dev/null

# Builds of other users on the machine stretch the elapsed times of short
# processes most. As root, every program measured runs with a real-time
# priority (inherited from this shell), so that none is kept waiting.
scheduling="normal scheduling"
if [ "$(id -u)" -eq 0 ] && chrt -f -p 10 $$ 2>/dev/null; then
  scheduling="real-time scheduling"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
table="$work/weapon.dat"
realistic="$work/realistic.dat"
warnings="$work/warnings.dat"
"$build/bench/synthetic_table" 100000 "$table"
"$build/bench/synthetic_table" 100000 "$realistic" realistic
"$build/bench/synthetic_table" 100000 "$warnings" warnings
size=$(stat -c %s "$table")
realistic_size=$(stat -c %s "$realistic")
warnings_size=$(stat -c %s "$warnings")

check=("$build/src/cli/armorist-check" "$realistic")
check_warnings=("$build/src/cli/armorist-check" "$warnings")
awk_script='!/^#/ && $0 != "" && $0 != "ENDWEAPONDATA" { n = split($0, a, /[ \t]+/); if (n != 22) print FILENAME ":" NR ": bad"; if (seen[toupper(a[1])]++) print FILENAME ":" NR ": dup" }'
mawk_check=(mawk "$awk_script" "$realistic")
count_lines=(wc -l "$realistic")
export_table=("$build/src/cli/armorist-table" export "$table" -o "$work/weapons.csv")
import_table=("$build/src/cli/armorist-table" import "$work/weapons.csv" -o "$work/imported.dat")
sed_collapse=(sed -E 's/[[:blank:]]+/ /g' "$table")

# Runs a command once with its output thrown away and appends "ELAPSED_US
# KIB CPU_US" to the file named first: the elapsed time and peak memory of a
# run under /usr/bin/time, and the processor time (user and system) of a
# second run without it, taken by bash to the millisecond. On a machine that
# others share, elapsed times of short processes stretch most; the processor
# time is the steadier figure.
measure() {
  local into="$1"
  shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || true
  end=$(date +%s%N)
  local kib
  kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time")
  local TIMEFORMAT='%3U %3S'
  { time "$@" >/dev/null 2>"$work/stderr" || true; } 2>"$work/cpu"
  local cpu_us
  cpu_us=$(awk '{ printf "%d", ($1 + $2) * 1000000 }' "$work/cpu")
  echo "$(( (end - start) / 1000 )) $kib $cpu_us" >>"$into"
}

names=(wc mawk check warnings export import sed)
for name in "${names[@]}"; do : >"$work/$name"; done
for ((run = 1; run <= runs; run++)); do
  measure "$work/wc" "${count_lines[@]}"
  measure "$work/mawk" "${mawk_check[@]}"
  measure "$work/check" "${check[@]}"
  measure "$work/warnings" "${check_warnings[@]}"
  measure "$work/export" "${export_table[@]}"
  measure "$work/import" "${import_table[@]}"
  measure "$work/sed" "${sed_collapse[@]}"
done

# The median of a column (1: microseconds, 2: KiB, 3: processor
# microseconds) of a file of runs.
median() {
  sort -n -k"$2","$2" "$1" | awk -v col="$2" '{ v[NR] = $col } END { print v[int((NR + 1) / 2)] }'
}

ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }
mib() { awk -v kib="$1" 'BEGIN { printf "%.1f MiB", kib / 1024 }'; }
file_mib() { awk -v b="$1" 'BEGIN { printf "%.1f MiB", b / 1048576 }'; }
# "RATIO (goal: at most GOAL): met" or "... not met".
verdict() {
  awk -v a="$1" -v b="$2" -v goal="$3" -v words="$4" 'BEGIN {
    r = a / b; printf "%.2fx (goal: %s %s): %s\n", r, words, goal, r <= goal ? "met" : "not met" }'
}

wc_cpu=$(median "$work/wc" 3)
mawk_cpu=$(median "$work/mawk" 3)
check_cpu=$(median "$work/check" 3)
wc_us=$(median "$work/wc" 1)
mawk_us=$(median "$work/mawk" 1)
check_us=$(median "$work/check" 1)
check_kib=$(median "$work/check" 2)
warnings_us=$(median "$work/warnings" 1)
warnings_kib=$(median "$work/warnings" 2)
export_us=$(median "$work/export" 1)
import_us=$(median "$work/import" 1)
sed_us=$(median "$work/sed" 1)
table_us=$((export_us + import_us))

echo "tables: 100,000 weapons; every value of its kind $(file_mib "$realistic_size"), with a million" \
  "warnings $(file_mib "$warnings_size"), the benchmarks' table $(file_mib "$size"); medians of $runs runs, $scheduling"
echo "armorist-check / mawk script, elapsed: $(ms "$check_us") / $(ms "$mawk_us") =" \
  "$(verdict "$check_us" "$mawk_us" 0.2 "at most")"
echo "armorist-check / wc -l, elapsed: $(ms "$check_us") / $(ms "$wc_us") =" \
  "$(verdict "$check_us" "$wc_us" 10 "at most")"
echo "armorist-check / mawk script, processor time: $(ms "$check_cpu") / $(ms "$mawk_cpu") =" \
  "$(verdict "$check_cpu" "$mawk_cpu" 0.2 "at most")"
echo "armorist-check / wc -l, processor time: $(ms "$check_cpu") / $(ms "$wc_cpu") =" \
  "$(verdict "$check_cpu" "$wc_cpu" 10 "at most")"
echo "armorist-check peak memory / the file, no findings: $(mib "$check_kib") /" \
  "$(file_mib "$realistic_size") = $(verdict "$((check_kib * 1024))" "$realistic_size" 1.2 "at most")"
echo "armorist-check peak memory / the file, a million warnings ($(ms "$warnings_us")):" \
  "$(mib "$warnings_kib") / $(file_mib "$warnings_size") =" \
  "$(verdict "$((warnings_kib * 1024))" "$warnings_size" 2 "at most")"
echo "armorist-table export + import / sed: $(ms "$export_us") + $(ms "$import_us") = $(ms "$table_us")" \
  "/ $(ms "$sed_us") = $(verdict "$table_us" "$sed_us" 1 "under")"
echo "peak memory: export $(mib "$(median "$work/export" 2)"), import $(mib "$(median "$work/import" 2)")," \
  "mawk $(mib "$(median "$work/mawk" 2)"), sed $(mib "$(median "$work/sed" 2)"), wc $(mib "$(median "$work/wc" 2)")"
