#!/usr/bin/env bash
# Mouse buttons tapped with no hold at all (a press and its release sent back to back, as a
# touchpad's tap does): a tap dismisses the title picture and is taken with it, a tap on a
# plant enlarges it, a drag made between two passes zooms, and a right tap goes back.
. "$(dirname "$0")/lib.sh"

zoom_tray
zoom_pictures zoomed 5 3 385 285 900 "$WORK/ref-zoomed.ppm" || fail "no reference pictures"
convert -size 800x600 xc:'#2050a0' "$WORK/Title.tga" || fail "no title picture"

enlarged_help=232x8+4+568
zoomed_help=80x8+4+568
status_rows=80x18+4+578
grid_below_parents=800x479+0+81
tray_help="LMB = Enlarge   B = Breed  R = Randomise   Z = Set Parent 1  X = Set Parent 2   C = Copy  V = Paste"

shot() { echo "$WORK/$1.png"; }
same_in() { [ "$(differing_in "$1" "$2" "$3")" = 0 ]; }
same() { [ "$(differing_pixels "$1" "$2")" = 0 ]; }
title_shown() { [ "$(pixel "$(shot "$1")" 400 100)" = 2050A0 ]; }

start_program '@2026-01-01 00:00:00'
wait_until title title_shown title || fail "the title picture never showed"

# The tap over a plant ends the title and is taken with it: the first frame is the tray's.
xdotool mousemove 445 275
sleep 0.2
xdotool click 1
wait_until start same_in "$status_rows" "$(shot start)" "$WORK/ref-tray.ppm" ||
    fail "a tap on the title picture did not end it"
sleep 0.5
park_pointer
screenshot "$(shot tray)"
shows_text tray 4 568 "$tray_help" || fail "the tap that ended the title acted on the tray too"

# A tap on the plant in cell (5, 3) enlarges it.
xdotool mousemove 445 275
sleep 0.1
xdotool click 1
wait_until enlarged same_in "$enlarged_help" "$(shot enlarged)" "$WORK/ref-enlarged.ppm" ||
    fail "a tap on a plant did not enlarge it"
park_pointer
screenshot "$(shot enlarged)"
same "$(shot enlarged)" "$WORK/ref-enlarged.ppm" || fail "the tap enlarged another plant"

# The zoom test's drag from (420, 470) to (381, 431), pressed, moved and let go at once.
xdotool mousemove 420 470
sleep 0.1
xdotool mousedown 1 mousemove 381 431 mouseup 1
wait_until zoomed same_in "$zoomed_help" "$(shot zoomed)" "$WORK/ref-zoomed.ppm" ||
    fail "a quick drag did not zoom"
park_pointer
screenshot "$(shot zoomed)"
same "$(shot zoomed)" "$WORK/ref-zoomed.ppm" || fail "the quick drag zoomed elsewhere"

# Right taps: back to the whole plant, then to the tray.
xdotool click 3
wait_until unzoomed same_in "$enlarged_help" "$(shot unzoomed)" "$WORK/ref-enlarged.ppm" ||
    fail "a right tap did not go back to the whole plant"
xdotool click 3
wait_until back same_in "$grid_below_parents" "$(shot back)" "$WORK/ref-tray.ppm" ||
    fail "a right tap did not go back to the tray"

stop_program
echo "taps ended the title, enlarged, zoomed and went back, each once"
