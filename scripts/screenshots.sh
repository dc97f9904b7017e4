#!/usr/bin/env bash
# Takes the screenshots in docs/ from the real editor under Xvfb with a window
# manager, driving it with xdotool: the start-up window, then each record page
# with a small sample table loaded, the Help box, Check Errors' list on a table
# with problems, and the Help box at a scale factor of 2 on a laptop's screen.
# Needs xvfb, openbox, xdotool, x11-apps and imagemagick (installed here when
# missing) and a release build.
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
xvfb=
app=
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"
# A screen of this size with a window manager, in place of the last one.
screen() {
  [ -n "$xvfb" ] && kill $xvfb && wait $xvfb 2>/dev/null
  Xvfb :97 -screen 0 "$1x24" >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:97
  sleep 1
  openbox >/dev/null 2>&1 &
}
screen 800x600

printf '%s\r\n' '# Sample table' \
  'AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64' \
  'GRENADE PROJECTILE 20.0 1 2000 3 80 12.5 4.0 3.0 -1.0 0.2 0.0 0.3 WEAPON_GRENADE_body null 0 0 0 0 95 1061' \
  '' 'ENDWEAPONDATA' >"$work/weapon.dat"

(cd "$work" && exec "$program") >/dev/null 2>&1 &
app=$!
xdotool search --sync --onlyvisible --name '^Armorist v0.9$' >/dev/null
sleep 1

# Screen positions of the controls: the window's frame stands at 198, 106.
shot() { xwd -root -silent | convert xwd:- -crop 340x310+197+104 +repage "$1"; }
# A message box with its frame, wherever the window manager put it.
box_shot() {
  local id geometry
  id="$(xdotool search --sync --onlyvisible --name "$1" | head -1)"
  sleep 0.7
  geometry="$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {ax = $4} /Absolute upper-left Y/ {ay = $4}
    /Relative upper-left X/ {rx = $4} /Relative upper-left Y/ {ry = $4} /Width:/ {w = $2}
    /Height:/ {h = $2} END {printf "%dx%d+%d+%d", w + 2 * rx, h + ry + rx, ax - rx, ay - ry}')"
  xwd -root -silent | convert xwd:- -crop "$geometry" +repage "$2"
}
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

xdotool key F1 # Help, by its key
box_shot '^Information$' docs/screenshot-help.png
xdotool key Return
kill "$app"

printf '%s\r\n' '# A table with problems' \
  'AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64' \
  'ak47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64' \
  'KNIFE BURST 1.0 1 500 0 35 -1.0 -1.0 -1.0 -1.0 0.3 0.0 0.1 WEAPON_KNIFE_body null 0 0 0 0 60 0' \
  'M-16 INSTANT_HIT 80.0 1 900 30 21 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_M16_body null 12 14 12 0 172 $1G' \
  '' 'ENDWEAPONDATA' >"$work/problems.dat"
(cd "$work" && exec "$program" problems.dat) >/dev/null 2>&1 &
app=$!
xdotool search --sync --onlyvisible --name 'problems.dat' >/dev/null
sleep 1
click 475 346 # Check Errors
box_shot '^Check Errors$' docs/screenshot-check-errors.png
xdotool key Escape
kill "$app"

screen 1280x800
(cd "$work" && QT_SCALE_FACTOR=2 exec "$program") >/dev/null 2>&1 &
app=$!
xdotool search --sync --onlyvisible --name '^Armorist v0.9$' >/dev/null
sleep 1
xdotool key F1
box_shot '^Information$' docs/screenshot-help-2x.png
xdotool key Return
echo "wrote docs/screenshot-main.png, docs/screenshot-pages.png, docs/screenshot-help.png," \
  "docs/screenshot-check-errors.png and docs/screenshot-help-2x.png"
