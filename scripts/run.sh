#!/usr/bin/env bash
# Builds Armorist and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF \
  -DARMORIST_BUILD_BENCHMARKS=OFF
cmake --build "$build"

if [ ! -x "$build/src/app/armorist" ]; then
  echo "The editor window is not built yet; the weapon data library was built in $build."
  exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Armorist is built ($build/src/app/armorist), but there is no display to show it on." >&2
  echo "Start it from a desktop session, or set DISPLAY to an X server." >&2
  exit 1
fi
exec "$build/src/app/armorist"
