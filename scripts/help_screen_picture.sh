#!/usr/bin/env bash
# Makes docs/help-screen.png, the README's picture of the help screen: the built program
# under an X server of its own, at a fixed clock in a folder of a fixed name, breeds once,
# copies a child and opens the help. Run from the source tree after a build:
#     scripts/help_screen_picture.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
program=$(readlink -f "${1:-build}/plant-breeder")
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
faketime=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime.so.1$' | head -n1)
[ -n "$faketime" ] || { echo "libfaketime is not installed" >&2; exit 1; }

# The folder's name shows on the help screen, so it is the same on every machine.
garden=/tmp/plant-breeder-help/garden
[ ! -e /tmp/plant-breeder-help ] || { echo "/tmp/plant-breeder-help is in the way" >&2; exit 1; }
mkdir -p "$garden/Save"
. scripts/xserver.sh
trap 'stop_xserver; rm -rf /tmp/plant-breeder-help' EXIT
start_xserver || { echo "Xvfb did not start" >&2; exit 1; }

. tests/e2e/input.sh
(cd "$garden" && FAKETIME="@2026-01-01 00:00:00" LD_PRELOAD="$faketime" exec "$program") &
breeder=$!
sleep 3
# Parents (2,1) and (6,3) of tray 0, bred into tray 4; a child copied; then the help. Each
# place is pointed at a while, so a busy machine makes the same picture.
at() { point "$1" "$2" && sleep 0.5; }
at 200 120 && hold_key z
at 520 280 && hold_key x
hold_key 4
hold_key b && hold_key y
sleep 2
at 360 200 && hold_key c
hold_key h
sleep 1
xdotool mousemove 799 599
sleep 0.5
import -window root -strip docs/help-screen.png
hold_key Escape
wait $breeder
echo "docs/help-screen.png: $(stat -c %s docs/help-screen.png) bytes"
