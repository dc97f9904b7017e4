#!/usr/bin/env bash
# Peak memory of the editor window with the 100,000-weapon benchmark file
# loaded, above that of the empty window, against four times the file's size;
# and the memory that the grid of all weapons takes when it opens on that
# window, counted by the allocator (the grid stays under the load's peak),
# against half the file's size.
#
#   scripts/window-memory.sh [WINDOW_BENCHMARK] [RUNS]
#
# WINDOW_BENCHMARK is the built bench/window_benchmark; without it a Release
# build is made in build/release-bench. Each window is measured RUNS times
# (3 unless given); the medians are compared, the spread is shown.
set -euo pipefail

binary=${1:+$(realpath "$1")}
runs=${2:-3}
cd "$(dirname "$0")/.."
if [ -z "$binary" ]; then
  bash scripts/install-deps.sh
  build=build/release-bench
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF
  cmake --build "$build" --target window_benchmark
  binary=$build/bench/window_benchmark
fi
if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing (Debian package 'time')." >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
file=$work/weapon.dat
"$binary" --write-file "$file"
file_bytes=$(stat -c %s "$file")

# Maximum resident set size in KiB of one run of the benchmark binary.
peak_kib() {
  /usr/bin/time -v -o "$work/time.txt" "$binary" "$@" >/dev/null
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt"
}

# Median, lowest and highest of the numbers given.
summary() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%d %d %d\n", m, v[1], v[NR] }'
}

empty=()
loaded=()
grid=()
for _ in $(seq "$runs"); do
  empty+=("$(peak_kib --memory-empty)")
  loaded+=("$(peak_kib --memory-loaded "$file")")
  grid+=("$("$binary" --memory-grid "$file" 2>/dev/null | awk -F': ' '/grid heap bytes/ { print $2 }')")
done
read -r empty_median empty_low empty_high <<<"$(summary "${empty[@]}")"
read -r loaded_median loaded_low loaded_high <<<"$(summary "${loaded[@]}")"
read -r grid_median grid_low grid_high <<<"$(summary "${grid[@]}")"

difference_kib=$((loaded_median - empty_median))
awk -v empty="$empty_median" -v empty_low="$empty_low" -v empty_high="$empty_high" \
  -v loaded="$loaded_median" -v loaded_low="$loaded_low" -v loaded_high="$loaded_high" \
  -v difference="$difference_kib" -v bytes="$file_bytes" -v runs="$runs" \
  -v grid="$grid_median" -v grid_low="$grid_low" -v grid_high="$grid_high" 'BEGIN {
  ratio = difference * 1024 / bytes
  printf "peak resident memory, median of %d runs (lowest to highest):\n", runs
  printf "  empty window          %8.1f MiB (%.1f to %.1f)\n", empty / 1024, empty_low / 1024, empty_high / 1024
  printf "  window with the file  %8.1f MiB (%.1f to %.1f)\n", loaded / 1024, loaded_low / 1024, loaded_high / 1024
  printf "  difference            %8.1f MiB\n", difference / 1024
  printf "  file size             %8.1f MiB (%d bytes)\n", bytes / 1048576, bytes
  printf "  difference / file size: %.2f (goal: under 4) %s\n", ratio, ratio < 4 ? "met" : "MISSED"
  grid_ratio = grid / bytes
  printf "memory the grid of all weapons allocates when it opens, median of %d runs:\n", runs
  printf "  grid                  %8.1f MiB (%.1f to %.1f)\n", grid / 1048576, grid_low / 1048576, grid_high / 1048576
  printf "  grid / file size: %.2f (goal: at most 0.5) %s\n", grid_ratio, grid_ratio <= 0.5 ? "met" : "MISSED"
  exit ratio < 4 && grid_ratio <= 0.5 ? 0 : 1
}'
