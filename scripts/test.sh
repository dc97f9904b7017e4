#!/usr/bin/env bash
# Builds Armorist with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test. Fails on any failing test or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# clang++ builds the tests about twice as fast as g++ and is installed for the
# fuzz targets anyway; the editor's own build (scripts/run.sh) stays with
# the system's compiler, so both compile the program.
compiler=c++
if command -v clang++ >/dev/null 2>&1; then
  compiler=clang++
fi

build=build/sanitize
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_BUILD_TYPE=Debug \
  -DARMORIST_SANITIZE=ON \
  -DARMORIST_BUILD_BENCHMARKS=ON
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# Each fuzz target for a short while; skipped without clang++.
bash scripts/fuzz.sh 10
