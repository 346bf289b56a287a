#!/usr/bin/env bash
# F fits the enlarged plant to the screen and F or the right button brings the enlarged
# picture back; the wheel zooms in about the pointer and, turned back, gives that picture again.
. "$(dirname "$0")/lib.sh"

zoom_tray
zoom_pictures fitted 5 3 "$WORK/ref-fitted.ppm" &&
    zoom_pictures wheel 5 3 300 200 3 "$WORK/ref-wheel.ppm" || fail "no reference pictures"

status_rows=80x18+4+578
shot() { echo "$WORK/$1.png"; }
same_in() { [ "$(differing_in "$1" "$2" "$3")" = 0 ]; }
same() { [ "$(differing_pixels "$1" "$2")" = 0 ]; }
differs_in() { [ "$(differing_in "$1" "$2" "$3")" != 0 ]; }
# shows NAME REFERENCE: waits until the screen is the reference picture, then keeps it.
shows() { wait_for_picture "$2" 10 && cp "$WORK/screen.png" "$(shot "$1")"; }

start_program '@2026-01-01 00:00:00'
wait_until start same_in "$status_rows" "$(shot start)" "$WORK/ref-tray.ppm" ||
    fail "the first frame never showed its status lines"
park_pointer
screenshot "$(shot tray)"

click 445 275 1
shows enlarged "$WORK/ref-enlarged.ppm" || fail "the enlarged plant differs from its reference"
same "$WORK/ref-fitted.ppm" "$WORK/ref-enlarged.ppm" && fail "the fit is the enlarged picture"
same "$WORK/ref-wheel.ppm" "$WORK/ref-enlarged.ppm" && fail "the wheel's zoom is the enlarged picture"

# F held, then F tapped with no hold: fitted, then back.
hold_key f
shows fitted "$WORK/ref-fitted.ppm" || fail "F did not show the fitted plant"
xdotool key f
shows unfitted "$WORK/ref-enlarged.ppm" || fail "F again did not bring back the enlarged plant"

# Fitted again, the right button comes back to the enlarged plant, not the tray.
xdotool key f
shows fitted-again "$WORK/ref-fitted.ppm" || fail "a tapped F did not fit the plant"
click 799 599 3
shows right-back "$WORK/ref-enlarged.ppm" || fail "the right button did not unfit the plant"

# Three notches up about (300, 200), as quick clicks of the wheel, then three down.
point 300 200
xdotool click --repeat 3 --delay 30 4
shows wheel-in "$WORK/ref-wheel.ppm" || fail "three wheel notches up are not the zoomed reference"
# A notch with the pointer still, parked where the last look left it, shows without a move.
xdotool click 4
wait_until wheel-still differs_in 760x600+0+0 "$(shot wheel-still)" "$(shot wheel-in)" ||
    fail "a wheel notch with the pointer still did not change the picture"
xdotool click 5
point 300 200
xdotool click --repeat 3 --delay 30 5
shows wheel-out "$WORK/ref-enlarged.ppm" || fail "the wheel turned back is not the enlarged plant"

# Up and down within one moment leaves the picture as it was.
point 300 200
xdotool click 4 click 5
sleep 0.5
shows wheel-both "$WORK/ref-enlarged.ppm" || fail "a notch up and down changed the picture"

click 799 599 3
wait_until back same_in 800x8+0+568 "$(shot back)" "$(shot tray)" ||
    fail "the right button in the enlarged view did not go back to the tray"

hold_key Escape
wait_for_exit 20
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
echo "PASS: F fits and comes back, the wheel zooms in and back, each as its reference picture"
