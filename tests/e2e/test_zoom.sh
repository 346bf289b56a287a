#!/usr/bin/env bash
# Enlarging a plant, zooming into it with a dragged rectangle and stepping back with the
# right button, checked on the screen after each step.
set -u
here=$(dirname "$(realpath "$0")")
prog=$1
build=$2
pictures="$build/tests/zoom-pictures"
[ -x "$pictures" ] || { echo "FAIL: $pictures is missing"; exit 1; }

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -- -"$pid" 2>/dev/null
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Tray 0 is given by its file, grown from a seed of its own; the clock is fixed too, so
# every run of the program is the same.
file_seed=4242
clock="2026-01-01 00:00:00"
export TZ=UTC
mkdir "$work/Save" "$work/ref"
"$pictures" tray-file "$file_seed" "$work/Save/Tray0.plt" || { echo "FAIL: no tray file"; exit 1; }

# The plant in cell (5, 3), unzoomed and after the drag from (420, 470) to (381, 431):
# a 53.33-wide box, magnification 15, root (385, 285), trunk 900.
column=5
row=3
for source in file; do
    seed=$file_seed
    "$pictures" tray "$seed" "$work/ref/$source-tray.ppm"
    "$pictures" enlarged "$seed" $column $row 400 450 60 "$work/ref/$source-enlarged.ppm"
    "$pictures" zoomed "$seed" $column $row 385 285 900 "$work/ref/$source-zoomed.ppm"
done

shot() { import -window root "$work/$1.png" && convert "$work/$1.png" "$work/$1.ppm"; }
crop() { convert "$1" -crop "$2" +repage "$3"; }
# The pointer, parked in the bottom-right corner, is masked out of whole-screen comparisons.
masked() { convert "$1" -fill black -draw 'rectangle 784,584 799,599' "$2"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{print $1}'; }
same() { [ "$(differing "$1" "$2")" = "0" ]; }
same_masked() {
    masked "$1" "$work/a.ppm" && masked "$2" "$work/b.ppm" && same "$work/a.ppm" "$work/b.ppm"
}
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{6\}'; }
park_pointer() {
    xdotool mousemove 799 599
    sleep 0.3
}
. "$here/input.sh"
# Takes screenshots until the region $2 of the screen equals the same region of image $3.
wait_for_region() {
    local name=$1 geometry=$2 expected=$3
    crop "$expected" "$geometry" "$work/want.ppm"
    for _ in $(seq 100); do
        shot "$name"
        crop "$work/$name.ppm" "$geometry" "$work/got.ppm"
        same "$work/got.ppm" "$work/want.ppm" && return 0
        sleep 0.2
    done
    return 1
}

# The mode's line at (4, 568): each text in its own opaque box.
enlarged_help=232x8+4+568
zoomed_help=80x8+4+568
mode_row=800x8+0+568
status_rows=80x18+4+578
grid_below_parents=800x479+0+81

bash "$here/wait_quiet_display.sh"
(cd "$work" && exec setsid faketime "$clock" "$prog") >/dev/null 2>&1 &
pid=$!

wait_for_region start "$status_rows" "$work/ref/file-tray.ppm" ||
    { echo "FAIL: the first frame never showed its status lines"; exit 1; }
park_pointer
shot tray

# Tray 0 on show must be the file's; the parent frames on the top row are left out.
crop "$work/tray.ppm" "$grid_below_parents" "$work/grid.ppm"
crop "$work/ref/file-tray.ppm" "$grid_below_parents" "$work/ref-grid.ppm"
same "$work/grid.ppm" "$work/ref-grid.ppm" || fail "tray 0 on show is not the one in Save/Tray0.plt"
source=file

# A click on the plant enlarges it.
click 445 275 1
wait_for_region enlarged "$enlarged_help" "$work/ref/file-enlarged.ppm" ||
    fail "no \"Left-Drag = Zoom   RMB = Back\" after the click"
park_pointer
shot enlarged
if [ -n "$source" ]; then
    same_masked "$work/enlarged.ppm" "$work/ref/$source-enlarged.ppm" ||
        fail "the enlarged plant differs from its reference rendering"
fi
same_masked "$work/enlarged.ppm" "$work/tray.ppm" && fail "the enlarged view still shows the tray"

# While the left button is held, the dragged rectangle follows the pointer in yellow.
xdotool mousemove 420 470 mousedown 1
sleep 0.2
xdotool mousemove 400 450
sleep 0.1
xdotool mousemove 381 431
sleep 0.3
shot dragging
for point in "420 460" "400 470" "381 450" "400 431"; do
    colour=$(pixel "$work/dragging.ppm" "${point% *}" "${point#* }")
    [ "$colour" = "#FFFF00" ] || fail "the dragged rectangle at ($point) is $colour, not yellow"
done

# Releasing zooms.
xdotool mouseup 1
wait_for_region zoomed "$zoomed_help" "$work/ref/file-zoomed.ppm" ||
    fail "no \"RMB = Back\" after the drag"
park_pointer
shot zoomed
if [ -n "$source" ]; then
    same_masked "$work/zoomed.ppm" "$work/ref/$source-zoomed.ppm" ||
        fail "the zoomed plant differs from its reference rendering"
fi
same_masked "$work/zoomed.ppm" "$work/enlarged.ppm" && fail "the zoom did not change the picture"

# The first right click goes back to the unzoomed plant, the second to the tray.
click 799 599 3
wait_for_region unzoomed "$enlarged_help" "$work/ref/file-enlarged.ppm" ||
    fail "the right click in the zoomed view did not return to the enlarged view"
park_pointer
shot unzoomed
same_masked "$work/unzoomed.ppm" "$work/enlarged.ppm" ||
    fail "the unzoomed plant differs from the first enlarged picture"

click 799 599 3
wait_for_region back "$mode_row" "$work/tray.ppm" ||
    fail "the right click in the enlarged view did not return to the tray view"
park_pointer
shot back
same_masked "$work/back.ppm" "$work/tray.ppm" || fail "the tray view differs from before"

# Each of the three modes has its own line at y = 568.
for pair in "tray enlarged" "enlarged zoomed" "tray zoomed"; do
    set -- $pair
    crop "$work/$1.ppm" "$mode_row" "$work/row1.ppm"
    crop "$work/$2.ppm" "$mode_row" "$work/row2.ppm"
    same "$work/row1.ppm" "$work/row2.ppm" && fail "the $1 and $2 views share their help line"
done

xdotool keydown Escape
sleep 0.15
xdotool keyup Escape
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not end on Escape"
else
    wait "$pid"
    status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "exit status $status after Escape"
fi

if [ "$failures" -gt 0 ]; then
    mkdir -p "$build/e2e-zoom-failure" && cp "$work"/*.png "$work"/ref/*.ppm "$build/e2e-zoom-failure/"
    echo "screenshots and references kept in $build/e2e-zoom-failure"
    exit 1
fi
echo "PASS: enlarged, zoomed and back (pictures: ${source:-not compared})"
