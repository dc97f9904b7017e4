#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Armorist
# need, when they are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libgl-dev libxxhash-dev
  libgtest-dev libbenchmark-dev libcsv-dev libzip-dev libxml2-dev zlib1g-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-liberation2
  dpkg-dev file desktop-file-utils appstream shared-mime-info libxml2-utils lintian
  time
  git
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
