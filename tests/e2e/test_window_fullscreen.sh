#!/usr/bin/env bash
# On a 2560x1440 screen: --scale 3 is refused before anything opens, --fullscreen is the
# library's full screen with the 800x600 picture in its middle, and F11 switches to the
# scaled window and back, the destination, the enlarged plant and its picture kept.
. "$(dirname "$0")/own_screen.sh"
own_screen 2560x1440
. "$(dirname "$0")/lib.sh"
cd "$WORK" || exit 1
mkdir Save

# Too large a factor: refused with the reason and the factor that fits, nothing touched.
"$PROGRAM" --scale 3 >refused.log 2>&1
status=$?
[ "$status" -eq 2 ] || fail "--scale 3 ended with status $status, not 2"
expected="plant-breeder: --scale 3 needs a window of 2400x1800, larger than the 2560x1440 desktop (--scale 2 fits)"
[ "$(cat refused.log)" = "$expected" ] || fail "--scale 3 said: $(cat refused.log)"
[ -z "$(ls Save)" ] || fail "the refused run wrote into Save/: $(ls Save)"

# lib.sh starts $PROGRAM without options: a wrapper gives it --fullscreen.
printf '#!/bin/sh\nexec "%s" --fullscreen\n' "$PROGRAM" >fullscreen.sh
chmod +x fullscreen.sh
PROGRAM=$WORK/fullscreen.sh

shot() { echo "$WORK/$1.png"; }
# The picture in the middle of the full screen, and the window's at the top-left corner.
full_shot() { import -window root -crop 800x600+880+420 +repage "$(shot "$1")"; }
window_shot() { import -window root -crop 1600x1200+0+0 +repage "$(shot "$1")"; }
# The pointer parked on the picture's bottom-right pixel, which both comparisons leave out.
park_full() {
    xdotool mousemove 1670 1010
    sleep 0.05
    xdotool mousemove 1679 1019
    sleep 0.1
}
park_window() {
    xdotool mousemove 1580 1180
    sleep 0.05
    xdotool mousemove 1599 1199
    sleep 0.1
}
# same_scaled A B: B is A with each pixel a 2x2 block, the pointer's corner left out.
same_scaled() {
    convert "$1" -fill black -draw "rectangle 780,580 799,599" -sample 200% "$WORK/a2.png"
    convert "$2" -fill black -draw "rectangle 1560,1160 1599,1199" "$WORK/b2.png"
    [ "$(compare -metric AE "$WORK/a2.png" "$WORK/b2.png" null: 2>&1)" = 0 ]
}
wait_for() {
    local _
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
full_screen_up() { [ "$(override_window)" = 2560x1440+0+0 ]; }
window_up() {
    [ "$(window_geometry "Plant Breeder")" = "1600x1200+0+0 managed" ] && ! override_window >/dev/null
}
# Two shots a moment apart that are the same: the picture has settled.
settled() {
    "$1" "$2"
    sleep 0.3
    "$1" "$2-again"
    [ "$(compare -metric AE "$(shot "$2")" "$(shot "$2-again")" null: 2>&1)" = 0 ]
}

start_program
wait_for full_screen_up || fail "--fullscreen gave no full screen: $(xwininfo -root -children)"
wait_until start shows_text start 884 1008 "Tray: 0->0" ||
    fail "the full screen has no tray line in its middle"

# Some state of the run: a destination, then a plant enlarged.
hold_key 5
xdotool mousemove 1325 695
sleep 0.1
xdotool click 1
wait_until enlarged shows_text enlarged 884 988 "Left-Drag = Zoom   RMB = Back" ||
    fail "no enlarged plant on the full screen"
sleep 1
park_full
wait_for settled full_shot full || fail "the full screen never settled"

xdotool key F11
wait_for window_up || fail "F11 did not make the full screen a window: $(xwininfo -root -children)"
# The library takes the pointer's motion once the new screen is set up, a moment after its
# window shows.
sleep 0.5
park_window
wait_for settled window_shot window || fail "the window never settled"
same_scaled "$(shot full)" "$(shot window)" ||
    fail "the window does not show the full screen's picture twice as large"

xdotool key F11
wait_for full_screen_up || fail "F11 did not go back to the full screen"
sleep 0.5
park_full
wait_for settled full_shot full-again || fail "the full screen never settled again"
[ "$(differing_pixels "$(shot full)" "$(shot full-again)")" = 0 ] ||
    fail "the full screen came back with another picture"

stop_program
for t in 0 1 2 3 4 5 6 7 8 9; do
    [ -s "Save/Tray$t.plt" ] || fail "no Save/Tray$t.plt after the switches"
done
echo "--scale 3 refused; the full screen became the window and back, its picture kept"
