#!/usr/bin/env bash
# Takes the screenshots in docs/ from the real editor under Xvfb with a window
# manager, driving it with xdotool: the start-up window, then each record page
# with a small sample table loaded, the Help box, Check Errors' list on a table
# with problems, the Help box at a scale factor of 2 on a laptop's screen,
# All Weapons on a table of 40 weapons sorted by Damage, its chart as bars
# and as a scatter, and Resolve Conflicts on a table that a merge left with
# three conflicts. Needs xvfb, openbox,
# xdotool, x11-apps and imagemagick (installed here when missing) and a release
# build.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
for package in xvfb openbox xdotool x11-apps x11-utils imagemagick; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    "${as_root[@]}" apt-get install -y --no-install-recommends "$package"
done

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARMORIST_BUILD_TESTS=OFF \
  -DARMORIST_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target armorist armorist-table >/dev/null
program="$PWD/$build/src/app/armorist"
table="$PWD/$build/src/cli/armorist-table"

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
  # A window mapped while the window manager starts can stay unmapped: wait
  # until it has announced itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  sleep 0.5
}
screen 800x600

# The first visible window whose name matches, once there is one. A window
# that closes while xdotool looks through the windows makes it fail with an
# X error; it looks again then.
window() {
  local id=
  for _ in $(seq 300); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window named $1" >&2; exit 1; }
  echo "$id"
}
# That window, activated.
activate() { xdotool windowactivate --sync "$(window "$1")" >/dev/null; }


printf '%s\r\n' '# Sample table' \
  'AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64' \
  'GRENADE PROJECTILE 20.0 1 2000 3 80 12.5 4.0 3.0 -1.0 0.2 0.0 0.3 WEAPON_GRENADE_body null 0 0 0 0 95 1061' \
  '' 'ENDWEAPONDATA' >"$work/weapon.dat"

(cd "$work" && exec "$program") >/dev/null 2>&1 &
app=$!
window '^Armorist v0.9$' >/dev/null
sleep 1

# Screen positions of the controls: the window's frame stands at 198, 106.
shot() { xwd -root -silent | convert xwd:- -crop 340x310+197+104 +repage "$1"; }
# A message box with its frame, wherever the window manager put it.
box_shot() {
  local id geometry
  id="$(window "$1")"
  sleep 0.7
  geometry="$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {ax = $4} /Absolute upper-left Y/ {ay = $4}
    /Relative upper-left X/ {rx = $4} /Relative upper-left Y/ {ry = $4} /Width:/ {w = $2}
    /Height:/ {h = $2} END {printf "%dx%d+%d+%d", w + 2 * rx, h + ry + rx, ax - rx, ay - ry}')"
  xwd -root -silent | convert xwd:- -crop "$geometry" +repage "$2"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.7; }

shot docs/screenshot-main.png
click 331 322 # Load File; the open dialog proposes weapon.dat
activate '^Open$'
xdotool key Return
window 'weapon.dat' >/dev/null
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
window 'problems.dat' >/dev/null
sleep 1
click 475 346 # Check Errors
box_shot '^Check Errors$' docs/screenshot-check-errors.png
xdotool key Escape
kill "$app"

screen 1280x800
(cd "$work" && QT_SCALE_FACTOR=2 exec "$program") >/dev/null 2>&1 &
app=$!
window '^Armorist v0.9$' >/dev/null
sleep 1
xdotool key F1
box_shot '^Information$' docs/screenshot-help-2x.png
xdotool key Return
kill "$app"

# Forty weapons: identifier, fire type, range, rate, reload, ammunition,
# damage, speed, flags; the other fields as a new weapon has them.
weapon() {
  printf '%s %s %s %s %s %s %s %s -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_%s_body null 12 14 12 0 171 %s\r\n' \
    "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$1" "$9"
}
{
  printf '# Forty weapons\r\n'
  weapon KNIFE MELEE 1.0 1 500 0 35 -1.0 0
  weapon MACHETE MELEE 1.5 1 650 0 48 -1.0 0
  weapon KATANA MELEE 2.0 1 700 0 60 -1.0 0
  weapon BAT MELEE 1.5 1 600 0 30 -1.0 0
  weapon CHAINSAW MELEE 1.0 1 100 0 90 -1.0 512
  weapon PISTOL INSTANT_HIT 50.0 1 800 12 10 -1.0 320
  weapon COLT45 INSTANT_HIT 55.0 1 850 7 14 -1.0 320
  weapon DEAGLE INSTANT_HIT 60.0 1 900 7 40 -1.0 320
  weapon REVOLVER INSTANT_HIT 55.0 1 1200 6 45 -1.0 320
  weapon SILENCED INSTANT_HIT 45.0 1 800 17 13 -1.0 320
  weapon UZI INSTANT_HIT 45.0 1 1000 50 8 -1.0 320
  weapon TEC9 INSTANT_HIT 40.0 1 1000 50 7 -1.0 320
  weapon MP5 INSTANT_HIT 55.0 1 1000 30 11 -1.0 320
  weapon P90 INSTANT_HIT 60.0 1 1100 50 12 -1.0 320
  weapon AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 64
  weapon M4 INSTANT_HIT 80.0 1 900 30 21 -1.0 64
  weapon M16 INSTANT_HIT 80.0 1 950 30 20 -1.0 64
  weapon FAMAS INSTANT_HIT 70.0 1 900 25 18 -1.0 64
  weapon AUG INSTANT_HIT 85.0 1 1000 30 22 -1.0 64
  weapon G36 INSTANT_HIT 80.0 1 1000 30 21 -1.0 64
  weapon SHOTGUN INSTANT_HIT 20.0 1 1500 8 50 -1.0 64
  weapon SPAS12 INSTANT_HIT 25.0 1 1200 8 55 -1.0 64
  weapon SAWNOFF INSTANT_HIT 15.0 1 1300 2 60 -1.0 320
  weapon SNIPER INSTANT_HIT 150.0 1 1800 5 125 -1.0 64
  weapon M82 INSTANT_HIT 200.0 1 2500 10 160 -1.0 576
  weapon RIFLE INSTANT_HIT 120.0 1 1400 5 75 -1.0 64
  weapon MINIGUN INSTANT_HIT 75.0 1 3000 500 40 -1.0 576
  weapon M60 INSTANT_HIT 90.0 1 2500 100 30 -1.0 576
  weapon RPG PROJECTILE 90.0 1 3000 1 150 12.5 1573
  weapon STINGER PROJECTILE 120.0 1 3500 1 140 15.0 1573
  weapon GRENADE PROJECTILE 20.0 1 2000 3 80 12.5 1061
  weapon MOLOTOV PROJECTILE 20.0 1 2000 3 45 10.0 1061
  weapon TEARGAS PROJECTILE 20.0 1 2000 3 5 10.0 1061
  weapon SATCHEL PROJECTILE 15.0 1 2000 3 110 8.0 1061
  weapon CROSSBOW PROJECTILE 60.0 1 1600 1 70 30.0 64
  weapon FLAMER AREA_EFFECT 8.0 1 1000 500 25 -1.0 512
  weapon TASER AREA_EFFECT 5.0 1 1500 10 15 -1.0 0
  weapon SPRAYCAN AREA_EFFECT 3.0 1 1000 500 2 -1.0 0
  weapon EXTINGUISH AREA_EFFECT 4.0 1 1000 500 1 -1.0 0
  weapon LASER INSTANT_HIT 100.0 1 2000 20 95 -1.0 576
  printf '\r\nENDWEAPONDATA\r\n'
} >"$work/forty.dat"
(cd "$work" && exec "$program" --grid forty.dat) >/dev/null 2>&1 &
app=$!
activate '^All Weapons - forty.dat$'
sleep 1
# From the first identifier to the Damage column, sorted by it, highest
# first; then back to the first row's identifier.
xdotool key Right Right Right Right Right Right ctrl+r ctrl+r ctrl+Home
box_shot '^All Weapons - forty.dat$' docs/screenshot-grid.png
# The chart of the Damage column, then the scatter of Damage against Reload.
xdotool key Right Right Right Right Right Right ctrl+g
activate '^Chart - forty.dat$'
box_shot '^Chart - forty.dat$' docs/screenshot-chart-bars.png
xdotool key alt+s
box_shot '^Chart - forty.dat$' docs/screenshot-chart-scatter.png
kill "$app"

# Two sides of a mod merged with three conflicts; two of them decided.
record() {
  printf '%s INSTANT_HIT %s 1 %s 30 %s -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64\r\n' "$@"
}
{ record AK47 75.0 1000 19; record M4 80.0 900 25; record SPAS12 20.0 1500 60; } >"$work/base.dat"
{ record AK47 75.0 1100 21; record M4 80.0 900 27; record SPAS12 22.0 1500 60; } >"$work/weapon.dat"
{ record AK47 75.0 950 19; record M4 80.0 900 30; record SPAS12 18.0 1500 55; } >"$work/theirs.dat"
"$table" merge --name weapon.dat -o "$work/weapon.dat" "$work/base.dat" "$work/weapon.dat" \
  "$work/theirs.dat" >/dev/null 2>&1 || true
(cd "$work" && exec "$program" weapon.dat) >/dev/null 2>&1 &
app=$!
activate '^Resolve Conflicts - weapon.dat$'
sleep 1
xdotool key t o
box_shot '^Resolve Conflicts - weapon.dat$' docs/screenshot-resolve.png
echo "wrote docs/screenshot-main.png, docs/screenshot-pages.png, docs/screenshot-help.png," \
  "docs/screenshot-check-errors.png, docs/screenshot-help-2x.png, docs/screenshot-grid.png," \
  "docs/screenshot-chart-bars.png, docs/screenshot-chart-scatter.png and" \
  "docs/screenshot-resolve.png"
