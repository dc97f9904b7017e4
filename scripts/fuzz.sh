#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ in build/fuzz and runs each for
# SECONDS (default 300) on a temporary copy of its seed corpus, so the
# repository stays unchanged. Fails when a target crashes or a check fails;
# the input that did it is kept in build/fuzz/artifacts/.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-300}"
targets=(fuzz_tokenizer fuzz_linelist fuzz_strtoint fuzz_roundtrip fuzz_tablebridge fuzz_opendocument fuzz_merge)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipping the fuzz targets (install clang and libclang-rt-dev)"
  exit 0
fi

build=build/fuzz
CXX=clang++ cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DARMORIST_FUZZ=ON \
  -DARMORIST_BUILD_TESTS=OFF \
  -DARMORIST_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target "${targets[@]}"

artifacts="$PWD/$build/artifacts"
mkdir -p "$artifacts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The round trip saves a file per input; QSaveFile syncs it to disk, which is
# cheap only on a memory file system.
fuzz_tmp="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  fuzz_tmp=/dev/shm
fi

run_target() {
  local target="$1"
  cp -R "fuzz/corpus/$target" "$work/$target"
  local status=0
  TMPDIR="$fuzz_tmp" "$build/fuzz/$target" "$work/$target" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" >"$work/$target.log" 2>&1 || status=$?
  echo "$status" >"$work/$target.status"
}

echo "fuzz: running ${targets[*]} for ${seconds}s each"
parallel="$(nproc 2>/dev/null || echo 1)"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  run_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  status="$(cat "$work/$target.status" 2>/dev/null || echo "unknown")"
  if [ "$status" = 0 ]; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")"
    coverage="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/$target.log" | tail -n 1)"
    corpus="$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$work/$target.log" | tail -n 1)"
    echo "fuzz: $target passed: $runs runs, $coverage, $corpus"
  else
    echo "fuzz: $target FAILED (exit status $status); last lines of its log:"
    tail -n 60 "$work/$target.log"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failing inputs are in $artifacts"
  exit 1
fi
