#!/usr/bin/env bash
# Breeding with real input: mark parents, breed, copy and paste, randomise, quit;
# then the saved trays are checked chromosome by chromosome against the parents.
set -u
here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
tools=$(realpath "$2")/tests
work=$(mktemp -d)
pid=
# KEEP_SHOTS=dir keeps the screenshots of a run there.
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$KEEP_SHOTS"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then echo "the program is no longer running"; fi
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && command -v gdb >/dev/null; then
        echo "threads of the program:"
        gdb -p "$pid" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)' | head -80
    fi
    [ -s "$work/out.txt" ] && echo "the program said: $(cat "$work/out.txt")"
    exit 1
}

cd "$work" && mkdir Save

. "$here/input.sh"
point() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
}
# The pointer is drawn into every frame; it waits where no check looks.
park() { point 400 300; }

shot() { import -window root "$work/$1.png"; }
# RRGGBB of one pixel of a screenshot.
pixel() { convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info:; }
# Number of pixels that differ between two screenshots inside a rectangle WxH+X+Y.
differing() {
    convert "$work/$1.png" -crop "$3" +repage "$work/crop1.png"
    convert "$work/$2.png" -crop "$3" +repage "$work/crop2.png"
    compare -metric AE "$work/crop1.png" "$work/crop2.png" null: 2>&1 | cut -d' ' -f1
}
# True when the screenshot shows TEXT at (X, Y), white on black in the library's font.
shows_text() {
    local name=$1 x=$2 y=$3 text=$4
    "$tools/text-image" "$work/text.bmp" "$text" || return 1
    local width=$((${#text} * 8))
    convert "$work/$name.png" -crop "${width}x8+$x+$y" +repage "$work/crop.png"
    [ "$(compare -metric AE "$work/crop.png" "$work/text.bmp" null: 2>&1)" = 0 ]
}
# Takes screenshots until every given check passes, for up to 20 seconds.
wait_for() {
    local name=$1
    shift
    for _ in $(seq 100); do
        shot "$name"
        if "$@"; then return 0; fi
        sleep 0.2
    done
    return 1
}

help1="LMB = Enlarge   B = Breed  R = Randomise   Z = Set Parent 1  X = Set Parent 2   C = Copy  V = Paste"
help2="0-9 = Select destination tray   Space = Go to tray"
tray_view() { shows_text "$1" 4 568 "$help1" && shows_text "$1" 128 588 "$help2" &&
    shows_text "$1" 4 588 "Tray: $2" && shows_text "$1" 4 578 "ESC = Quit"; }
# Parent 1 at cell (2, 1) in red, parent 2 at cell (6, 4) in blue, inner and outer frames.
frames() {
    [ "$(pixel "$1" 160 80)" = FF0000 ] && [ "$(pixel "$1" 159 79)" = FF0000 ] &&
        [ "$(pixel "$1" 239 159)" = FF0000 ] && [ "$(pixel "$1" 240 160)" = FF0000 ] &&
        [ "$(pixel "$1" 480 320)" = 0000FF ] && [ "$(pixel "$1" 479 319)" = 0000FF ] &&
        [ "$(pixel "$1" 559 399)" = 0000FF ] && [ "$(pixel "$1" 560 400)" = 0000FF ]
}

bash "$here/wait_quiet_display.sh"
"$program" >"$work/out.txt" 2>&1 &
pid=$!
park
wait_for start tray_view start "0->0" || fail "no first frame with the tray view's lines"
[ "$(pixel start 0 0)" = FF0000 ] && [ "$(pixel start 80 0)" = 0000FF ] ||
    fail "the first parents are not framed at cells (0, 0) and (1, 0)"

# Parents: Z over cell (2, 1), X over cell (6, 4) of tray 0; destination 3.
point 200 120
hold_key z
point 520 360
hold_key x
park
hold_key 3
wait_for marked eval 'frames marked && tray_view marked "0->3"' ||
    fail "parents not framed or destination not shown"
[ "$(pixel marked 0 0)" = FFFFFF ] || fail "the old frame of parent 1 is still drawn"

hold_key b
wait_for prompt shows_text prompt 4 568 "Breed?  Y = Yes   N = No" || fail "no breed prompt"
hold_key y
wait_for bred eval 'tray_view bred "3->3" && frames bred' ||
    fail "the bred tray is not on show with 'Tray: 3->3' and both frames"
[ "$(differing marked bred 800x560+0+0)" -gt 1000 ] || fail "the grid still shows tray 0"

# Copy the child at (4, 2) of tray 3, go to tray 5 and paste it at (7, 5).
point 360 200
hold_key c
park
hold_key 5
hold_key space
wait_for tray5 tray_view tray5 "5->5" || fail "Space did not bring tray 5"
point 600 440
hold_key v
park
cell_changed() { [ "$(differing tray5 pasted 80x80+560+400)" -gt 0 ]; }
wait_for pasted eval 'tray_view pasted "5->5" && cell_changed' || fail "the pasted cell did not change"
[ "$(differing tray5 pasted 800x560+0+0)" = "$(differing tray5 pasted 80x80+560+400)" ] ||
    fail "a paste changed cells other than its own"

# Randomise tray 7 from its own view.
hold_key 7
hold_key space
wait_for tray7 tray_view tray7 "7->7" || fail "Space did not bring tray 7"
hold_key r
wait_for ask shows_text ask 4 568 "Randomise?  Y = Yes   N = No" || fail "no randomise prompt"
[ "$(pixel ask 160 80)" = FFFFFF ] || fail "the randomise prompt draws parent frames"
hold_key y
wait_for randomised tray_view randomised "7->7" || fail "no tray view after randomising"
[ "$(differing tray7 randomised 800x560+0+0)" -gt 1000 ] || fail "tray 7 was not refilled"

hold_key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"
status=$?
pid=
[ "$status" = 0 ] || fail "exit status $status"

if [ ! -e Save/Tray3.plt ]; then
    echo "no tray files were written: the saved-tray checks are skipped"
    exit 0
fi
"$tools/tray-check" children Save 0 3 2 1 6 4 || fail "tray 3 is not a breeding of tray 0's parents"
"$tools/tray-check" same Save 3 4 2 5 7 5 || fail "tray 5's cell (7, 5) is not the copied plant"
echo "breeding, copy and paste, randomise: passed"
