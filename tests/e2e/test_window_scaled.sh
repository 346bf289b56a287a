#!/usr/bin/env bash
# On a 2560x1440 screen the program is an ordinary window of 1600x1200 whose picture is the
# 800x600 frame with each pixel a 2x2 block. Taps with no hold at the window's coordinates act
# on the plant under them, and the window's close button saves the trays and ends with 0.
. "$(dirname "$0")/own_screen.sh"
own_screen 2560x1440
. "$(dirname "$0")/lib.sh"

# The plant in cell (5, 3) enlarged, and both pictures twice as large, pixel by pixel.
zoom_tray
convert "$WORK/ref-tray.ppm" -sample 200% "$WORK/ref-tray2.png"
convert "$WORK/ref-enlarged.ppm" -sample 200% "$WORK/ref-enlarged2.png"

# The rows of the zoom test, in window pixels.
enlarged_help=464x16+8+1136
status_rows=160x36+8+1156
grid_below_parents=1600x958+0+162

shot() { echo "$WORK/$1.png"; }
# window_shot NAME: the window's 1600x1200 pixels at the screen's top-left corner.
window_shot() {
    import -window root -crop 1600x1200+0+0 +repage "$(shot "$1")"
}
same_in() { [ "$(differing_in "$1" "$2" "$3")" = 0 ]; }
# The pointer parked in the window's bottom-right corner, and that corner left out.
park_in_window() {
    xdotool mousemove 1580 1180
    sleep 0.05
    xdotool mousemove 1599 1199
    sleep 0.1
}
same_but_corner() {
    convert "$1" -fill black -draw "rectangle 1560,1160 1599,1199" "$WORK/corner_a.png"
    convert "$2" -fill black -draw "rectangle 1560,1160 1599,1199" "$WORK/corner_b.png"
    [ "$(compare -metric AE "$WORK/corner_a.png" "$WORK/corner_b.png" null: 2>&1)" = 0 ]
}
# Every pixel of the picture is a 2x2 block of the window's.
in_blocks_of_two() {
    convert "$1" -sample 50% -sample 200% "$WORK/blocks.png"
    [ "$(compare -metric AE "$1" "$WORK/blocks.png" null: 2>&1)" = 0 ]
}
wait_for_window() {
    local _
    for _ in $(seq 100); do
        geometry=$(window_geometry "Plant Breeder") && return 0
        sleep 0.1
    done
    return 1
}

start_program '@2026-01-01 00:00:00'
wait_for_window || fail "no window titled Plant Breeder"
[ "$geometry" = "1600x1200+0+0 managed" ] ||
    fail "the window is $geometry, not an ordinary 1600x1200 one at the top-left corner"
title=$(xwininfo -root -children | grep -o '"Plant Breeder[^"]*"')
[ "$title" = '"Plant Breeder - H for help"' ] || fail "the window is titled $title"

wait_until start same_in "$status_rows" "$(shot start)" "$WORK/ref-tray2.png" ||
    fail "the first frame never showed its status lines twice as large"
park_in_window
window_shot tray
same_in "$grid_below_parents" "$(shot tray)" "$WORK/ref-tray2.png" ||
    fail "tray 0 is not the file's, each pixel a 2x2 block"
in_blocks_of_two "$(shot tray)" || fail "the tray's picture is not made of 2x2 blocks"

# A tap with no hold at (890, 550) of the window is (445, 275) of the picture: cell (5, 3).
xdotool mousemove 890 550
sleep 0.1
xdotool click 1
wait_until enlarged same_in "$enlarged_help" "$(shot enlarged)" "$WORK/ref-enlarged2.png" ||
    fail "a tap on the plant did not enlarge it"
park_in_window
window_shot enlarged
same_but_corner "$(shot enlarged)" "$WORK/ref-enlarged2.png" ||
    fail "the enlarged plant is not the one tapped, twice as large"

# A tap of the right button goes back to the tray.
xdotool click 3
wait_until back same_in "$grid_below_parents" "$(shot back)" "$WORK/ref-tray2.png" ||
    fail "a tap of the right button did not go back to the tray"

# The close button, as a window manager sends it: the trays are saved and the status is 0.
"$BUILD_DIR/tests/close-window" "Plant Breeder" || fail "no window to close"
wait_for_exit 10
status=$?
[ "$status" -eq 0 ] || fail "the close button ended the program with status $status"
for t in 0 1 2 3 4 5 6 7 8 9; do
    [ -s "$WORK/Save/Tray$t.plt" ] || fail "the close button left no Save/Tray$t.plt"
done
[ -s "$WORK/Save/History.db" ] || fail "the close button left no history"
echo "a 1600x1200 window of 2x2 blocks; taps enlarged and went back; the close button saved"
