#!/usr/bin/env bash
# Start-up time of the editor against a Qt window of one label, under Xvfb:
# the time from starting the process to its window being shown, median of
# RUNS runs each (11 unless given), the programs taking turns, and the ratio.
# The processor time used until then is shown beside it: other work on the
# machine stretches the elapsed time of every program, but hardly that.
# The goal is against the window of one label: what any window showing text
# starts (the font configuration, the font database, a font) is the most of
# what it takes beyond an empty window, which is measured too.
#
#   scripts/startup-time.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR is a Release build with benchmarks (targets armorist, empty_window,
# label_window and startup_probe); without it one is made in build/release-bench. Both
# programs run unchanged: bench/startupprobe.cpp, preloaded into each, notes
# when the first window has been exposed and drawn, and ends the process.
# Installs xvfb when it is missing.
set -euo pipefail

build=${1:+$(realpath "$1")}
runs=${2:-11}
goal=1.1
cpu_goal=1.2
cd "$(dirname "$0")/.."

if ! command -v Xvfb >/dev/null; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  "${as_root[@]}" apt-get install -y --no-install-recommends xvfb
fi
if [ -z "$build" ]; then
  bash scripts/install-deps.sh
  build=$PWD/build/release-bench
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target armorist empty_window label_window startup_probe
fi
editor=$build/src/app/armorist
baseline=$build/bench/empty_window
labelled=$build/bench/label_window
probe=$build/bench/startup_probe.so
for file in "$editor" "$baseline" "$labelled" "$probe"; do
  if [ ! -f "$file" ]; then
    echo "$file is missing; build the targets armorist, empty_window, label_window and startup_probe." >&2
    exit 1
  fi
done
if grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" 2>/dev/null; then :; else
  echo "warning: $build is not a Release build" >&2
fi

# Builds of other users on the machine stretch the elapsed times several
# fold. As root, the X server and both programs run with a real-time
# priority (inherited from this shell), so that they are not kept waiting;
# each run lasts a fraction of a second.
scheduling="normal scheduling"
if [ "$(id -u)" -eq 0 ] && chrt -f -p 10 $$ 2>/dev/null; then
  scheduling="real-time scheduling"
fi

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it on file descriptor 3.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The editor's working folder, so that nothing it might read lies around.
mkdir "$work/cwd"

# Microseconds from starting <program> to its window being shown, and of
# processor time until then. $EPOCHREALTIME is read in the subshell that then
# becomes the program, so no fork lies between. With a second argument the
# program runs under `timeout` for that many seconds, which adds a process
# start, so only the unmeasured first runs use it: a program that never
# reports its window stops there.
startup_us() {
  local limit=()
  [ $# -gt 1 ] && limit=(timeout "$2")
  rm -f "$work/shown"
  (
    cd "$work/cwd"
    export STARTUP_PROBE_OUTPUT=$work/shown LD_PRELOAD=$probe
    export STARTUP_PROBE_T0=$EPOCHREALTIME
    exec "${limit[@]}" "$1"
  ) >/dev/null 2>"$work/stderr" || {
    echo "$1 did not report its window (exit status $?):" >&2
    cat "$work/stderr" >&2
    return 1
  }
  cat "$work/shown"
}

# Median, lowest and highest of the numbers given.
summary() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%d %d %d\n", m, v[1], v[NR] }'
}

# One unmeasured run each fills the page cache and the font caches.
startup_us "$baseline" 60 >/dev/null
startup_us "$labelled" 60 >/dev/null
startup_us "$editor" 60 >/dev/null

empty_wall=() empty_cpu=() label_wall=() label_cpu=() editor_wall=() editor_cpu=()
for _ in $(seq "$runs"); do
  read -r wall cpu < <(startup_us "$baseline")
  empty_wall+=("$wall") empty_cpu+=("$cpu")
  read -r wall cpu < <(startup_us "$labelled")
  label_wall+=("$wall") label_cpu+=("$cpu")
  read -r wall cpu < <(startup_us "$editor")
  editor_wall+=("$wall") editor_cpu+=("$cpu")
done

read -r load _ </proc/loadavg
{
  summary "${empty_wall[@]}"
  summary "${label_wall[@]}"
  summary "${editor_wall[@]}"
  summary "${empty_cpu[@]}"
  summary "${label_cpu[@]}"
  summary "${editor_cpu[@]}"
} | awk -v runs="$runs" -v goal="$goal" -v cpu_goal="$cpu_goal" -v load="$load" -v cores="$(nproc)" \
    -v scheduling="$scheduling" '
  { median[NR] = $1; low[NR] = $2; high[NR] = $3 }
  function row(name, i) {
    printf "  %-18s %7.1f ms (%.1f to %.1f)\n", name, median[i] / 1000, low[i] / 1000, high[i] / 1000
  }
  END {
    printf "start to window shown under Xvfb, %s, median of %d runs (lowest to highest):\n", scheduling, runs
    row("empty Qt window", 1); row("window of a label", 2); row("armorist", 3)
    printf "processor time until then:\n"
    row("empty Qt window", 4); row("window of a label", 5); row("armorist", 6)
    ratio = median[3] / median[1]
    cpu = median[6] / median[4]
    printf "armorist / empty window: %.2fx elapsed, %.2fx processor time (load average %s)\n",
      ratio, cpu, load
    printf "window of a label / empty window: %.2fx elapsed, %.2fx processor time\n",
      median[2] / median[1], median[5] / median[4]
    printf "armorist / window of a label: %.2fx elapsed, %.2fx processor time\n",
      median[3] / median[2], median[6] / median[5]
    if (load + 0 > cores + 0 && scheduling == "normal scheduling")
      printf "the machine is busy (load average %s on %d cores): the elapsed times are stretched; the processor time ratio is the steadier figure\n", load, cores
    # The goal is against the window of a label: any window that shows
    # text starts the font configuration, which the empty one never does.
    ratio = median[3] / median[2]
    cpu = median[6] / median[5]
    printf "start-up / window of a label, elapsed: %.2fx (goal: at most %.1f): %s\n", ratio, goal, ratio <= goal ? "met" : "not met"
    printf "start-up / window of a label, processor time: %.2fx (goal: at most %.1f): %s\n", cpu, cpu_goal, cpu <= cpu_goal ? "met" : "not met"
    exit ratio <= goal && cpu <= cpu_goal ? 0 : 1
  }'
