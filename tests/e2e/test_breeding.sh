#!/usr/bin/env bash
# Breeding with real input: mark parents, breed, copy and paste, randomise, quit;
# then the saved trays are checked chromosome by chromosome against the parents.
. "$(dirname "$0")/lib.sh"

tools=$BUILD_DIR/tests
mkdir "$WORK/Save"

# differing NAME1 NAME2 WxH+X+Y: pixels of that rectangle that differ between two screenshots.
differing() { differing_in "$3" "$WORK/$1.png" "$WORK/$2.png"; }

help1="LMB = Enlarge   B = Breed  R = Randomise   Z = Set Parent 1  X = Set Parent 2   C = Copy  V = Paste"
help2="0-9 = Select destination tray   Space = Go to tray"
tray_view() { shows_text "$1" 4 568 "$help1" && shows_text "$1" 128 588 "$help2" &&
    shows_text "$1" 4 588 "Tray: $2" && shows_text "$1" 4 578 "ESC = Quit"; }
# Parent 1 at cell (2, 1) in red, parent 2 at cell (6, 4) in blue, inner and outer frames.
frames() {
    local point
    for point in "160 80" "159 79" "239 159" "240 160"; do
        [ "$(colour "$1" $point)" = FF0000 ] || return 1
    done
    for point in "480 320" "479 319" "559 399" "560 400"; do
        [ "$(colour "$1" $point)" = 0000FF ] || return 1
    done
}

start_program
park_pointer
wait_until start tray_view start "0->0" || fail "no first frame with the tray view's lines"
[ "$(colour start 0 0)" = FF0000 ] && [ "$(colour start 80 0)" = 0000FF ] ||
    fail "the first parents are not framed at cells (0, 0) and (1, 0)"

# Parents: Z over cell (2, 1), X over cell (6, 4) of tray 0; destination 3.
point 200 120
hold_key z
point 520 360
hold_key x
park_pointer
hold_key 3
wait_until marked eval 'frames marked && tray_view marked "0->3"' ||
    fail "parents not framed or destination not shown"
[ "$(colour marked 0 0)" = FFFFFF ] || fail "the old frame of parent 1 is still drawn"

hold_key b
wait_until prompt shows_text prompt 4 568 "Breed?  Y = Yes   N = No" || fail "no breed prompt"
# The parent frames flicker while the prompt waits: their green part is drawn afresh in
# every frame, so five screenshots all alike would mean frames that stopped changing.
greens=()
for _ in 1 2 3 4 5; do
    screenshot "$WORK/flicker.png"
    greens+=("$(colour flicker 160 80)")
    sleep 0.05
done
[ "$(printf '%s\n' "${greens[@]}" | sort -u | wc -l)" -gt 1 ] ||
    fail "the breed prompt's parent frames do not flicker: ${greens[*]}"
hold_key y
wait_until bred eval 'tray_view bred "3->3" && frames bred' ||
    fail "the bred tray is not on show with 'Tray: 3->3' and both frames"
[ "$(differing marked bred 800x560+0+0)" -gt 1000 ] || fail "the grid still shows tray 0"

# Copy the child at (4, 2) of tray 3, go to tray 5 and paste it at (7, 5).
point 360 200
hold_key c
park_pointer
hold_key 5
hold_key space
wait_until tray5 tray_view tray5 "5->5" || fail "Space did not bring tray 5"
point 600 440
hold_key v
park_pointer
cell_changed() { [ "$(differing tray5 pasted 80x80+560+400)" -gt 0 ]; }
wait_until pasted eval 'tray_view pasted "5->5" && cell_changed' || fail "the pasted cell did not change"
[ "$(differing tray5 pasted 800x560+0+0)" = "$(differing tray5 pasted 80x80+560+400)" ] ||
    fail "a paste changed cells other than its own"

# Randomise tray 7 from its own view.
hold_key 7
hold_key space
wait_until tray7 tray_view tray7 "7->7" || fail "Space did not bring tray 7"
hold_key r
wait_until ask shows_text ask 4 568 "Randomise?  Y = Yes   N = No" || fail "no randomise prompt"
[ "$(colour ask 160 80)" = FFFFFF ] || fail "the randomise prompt draws parent frames"
hold_key y
wait_until randomised tray_view randomised "7->7" || fail "no tray view after randomising"
[ "$(differing tray7 randomised 800x560+0+0)" -gt 1000 ] || fail "tray 7 was not refilled"

hold_key Escape
wait_for_exit 10
status=$?
[ "$status" = 0 ] || fail "exit status $status"

"$tools/tray-check" children "$WORK/Save" 0 3 2 1 6 4 ||
    fail "tray 3 is not a breeding of tray 0's parents"
"$tools/tray-check" same "$WORK/Save" 3 4 2 5 7 5 || fail "tray 5's cell (7, 5) is not the copied plant"
echo "breeding, copy and paste, randomise: passed"
