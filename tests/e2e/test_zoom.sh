#!/usr/bin/env bash
# Enlarging a plant, zooming into it with a dragged rectangle and stepping back with the
# right button, checked on the screen after each step.
. "$(dirname "$0")/lib.sh"

# Tray 0 is given by its file, grown from a seed of its own; the clock is fixed too, so
# every run of the program is the same.
zoom_tray
# The plant in cell (5, 3), unzoomed and after the drag from (420, 470) to (381, 431):
# a 53.33-wide box, magnification 15, root (385, 285), trunk 900.
zoom_pictures zoomed 5 3 385 285 900 "$WORK/ref-zoomed.ppm" || fail "no reference pictures"

# The mode's line at (4, 568): each text in its own opaque box.
enlarged_help=232x8+4+568
zoomed_help=80x8+4+568
mode_row=800x8+0+568
status_rows=80x18+4+578
grid_below_parents=800x479+0+81

shot() { echo "$WORK/$1.png"; }
# same_in WxH+X+Y A B: the rectangle is the same in both pictures.
same_in() { [ "$(differing_in "$1" "$2" "$3")" = 0 ]; }
# same A B: the pictures are the same outside the parked pointer's corner.
same() { [ "$(differing_pixels "$1" "$2")" = 0 ]; }

start_program '@2026-01-01 00:00:00'
wait_until start same_in "$status_rows" "$(shot start)" "$WORK/ref-tray.ppm" ||
    fail "the first frame never showed its status lines"
park_pointer
screenshot "$(shot tray)"

# Tray 0 on show must be the file's; the parent frames on the top row are left out.
same_in "$grid_below_parents" "$(shot tray)" "$WORK/ref-tray.ppm" ||
    fail "tray 0 on show is not the one in Save/Tray0.plt"

# A click on the plant enlarges it.
click 445 275 1
wait_until enlarged same_in "$enlarged_help" "$(shot enlarged)" "$WORK/ref-enlarged.ppm" ||
    fail "no \"Left-Drag = Zoom   RMB = Back\" after the click"
park_pointer
screenshot "$(shot enlarged)"
same "$(shot enlarged)" "$WORK/ref-enlarged.ppm" ||
    fail "the enlarged plant differs from its reference rendering"
same "$(shot enlarged)" "$(shot tray)" && fail "the enlarged view still shows the tray"

# While the left button is held, the dragged rectangle follows the pointer in yellow.
xdotool mousemove 420 470 mousedown 1
sleep 0.2
xdotool mousemove 400 450
sleep 0.1
xdotool mousemove 381 431
sleep 0.3
screenshot "$(shot dragging)"
for point in "420 460" "400 470" "381 450" "400 431"; do
    colour=$(pixel "$(shot dragging)" $point)
    [ "$colour" = FFFF00 ] || fail "the dragged rectangle at ($point) is $colour, not yellow"
done

# Releasing zooms.
xdotool mouseup 1
wait_until zoomed same_in "$zoomed_help" "$(shot zoomed)" "$WORK/ref-zoomed.ppm" ||
    fail "no \"RMB = Back\" after the drag"
park_pointer
screenshot "$(shot zoomed)"
same "$(shot zoomed)" "$WORK/ref-zoomed.ppm" ||
    fail "the zoomed plant differs from its reference rendering"
same "$(shot zoomed)" "$(shot enlarged)" && fail "the zoom did not change the picture"

# The first right click goes back to the unzoomed plant, the second to the tray.
click 799 599 3
wait_until unzoomed same_in "$enlarged_help" "$(shot unzoomed)" "$WORK/ref-enlarged.ppm" ||
    fail "the right click in the zoomed view did not return to the enlarged view"
park_pointer
screenshot "$(shot unzoomed)"
same "$(shot unzoomed)" "$(shot enlarged)" ||
    fail "the unzoomed plant differs from the first enlarged picture"

click 799 599 3
wait_until back same_in "$mode_row" "$(shot back)" "$(shot tray)" ||
    fail "the right click in the enlarged view did not return to the tray view"
park_pointer
screenshot "$(shot back)"
same "$(shot back)" "$(shot tray)" || fail "the tray view differs from before"

# Each of the three modes has its own line at y = 568.
for pair in "tray enlarged" "enlarged zoomed" "tray zoomed"; do
    set -- $pair
    same_in "$mode_row" "$(shot "$1")" "$(shot "$2")" && fail "the $1 and $2 views share their help line"
done

hold_key Escape
wait_for_exit 20
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
echo "PASS: enlarged, zoomed and back, each as its reference picture"
