#!/usr/bin/env bash
# Takes the screenshots in docs/ from the real editor under Xvfb with a window
# manager, driving it with xdotool: the start-up window, then each record page
# with a small sample table loaded. Needs xvfb, openbox, xdotool, x11-apps and
# imagemagick (installed here when missing) and a release build.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
for package in xvfb openbox xdotool x11-apps imagemagick; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    "${as_root[@]}" apt-get install -y --no-install-recommends "$package"
done

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF \
  -DARMORIST_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target armorist >/dev/null
program="$PWD/$build/src/app/armorist"

work="$(mktemp -d)"
display=:97
Xvfb "$display" -screen 0 800x600x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display" XDG_RUNTIME_DIR="$work"
sleep 1
openbox >/dev/null 2>&1 &

printf '%s\r\n' '# Sample table' \
  'AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64' \
  'GRENADE PROJECTILE 20.0 1 2000 3 80 12.5 4.0 3.0 -1.0 0.2 0.0 0.3 WEAPON_GRENADE_body null 0 0 0 0 95 1061' \
  '' 'ENDWEAPONDATA' >"$work/weapon.dat"

(cd "$work" && "$program" >/dev/null 2>&1 &)
xdotool search --sync --onlyvisible --name '^Armorist v0.9$' >/dev/null
sleep 1

# Screen positions of the controls: the window's frame stands at 198, 106.
shot() { xwd -root -silent | convert xwd:- -crop 340x310+197+104 +repage "$1"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.7; }

shot docs/screenshot-main.png
click 331 322 # Load File; the open dialog proposes weapon.dat
xdotool search --sync --onlyvisible --name '^Open$' windowactivate --sync >/dev/null
xdotool key Return
xdotool search --sync --onlyvisible --name 'weapon.dat' >/dev/null
sleep 1
pages=()
for x in 307 367 427 487; do # General, Firing, Animation, Flags
  click "$x" 156
  shot "$work/page-$x.png"
  pages+=("$work/page-$x.png")
done
convert \( "${pages[0]}" "${pages[1]}" +append \) \( "${pages[2]}" "${pages[3]}" +append \) \
  -append docs/screenshot-pages.png
echo "wrote docs/screenshot-main.png and docs/screenshot-pages.png"
