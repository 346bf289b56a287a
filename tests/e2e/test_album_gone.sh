# Gone plants with real input: after a refill and a breeding, Tab in the album lists the plants
# they overwrote, newest first, each saying how and when it left; C over one and V in a tray
# bring it back equal to the plant that was there, byte for byte (plant-tool code).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/album_lib.sh"

cd "$WORK" || exit 1
mkdir Save

# Run 1 writes the trays as they start, so their plants' codes can be read.
start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
stop_program quiet
mkdir before
cp Save/Tray*.plt before/

start_program
shot_when tray line_is "Tray: 0->0" || fail "no tray view in run 2"
# Tray 0 refilled, then bred from into tray 1: the plants of both trays are gone.
hold_key r
hold_key y
refilled() { grid_differs_from "$WORK/tray.png" "$1"; }
shot_when refill refilled || fail "the refill did not show"
breed_into 1 bred
hold_key l
shot_when album album_says "Album: page 1 of 1, 0 kept" || fail "no empty album"
hold_key Tab
shot_when gone album_says "Gone: page 1 of 3, 140 gone" || fail "the gone plants are not the two trays'"
# Newest first: the breeding's plants, then the refill's on the pages after.
label_is gone.png 0 "bred over" || fail "the newest gone plant was not bred over"
# Each look points again: on a machine busy with other tests the text under the pointer was
# once seen to stay away after a single move (the cause is not known yet).
pointed_says() { point 41 41 && point 40 40 && shows_text over 96 578 "$1"; }
wait_until over pointed_says "Left tray 1 (" || fail "the pointer over a gone plant says nothing"
hold_key Next
hold_key Next
shot_when last album_says "Gone: page 3 of 3" || fail "Page Down did not reach the last page"
label_is last.png 0 "refilled" || fail "the refill's plants are not last"
# The last page's first place is one of tray 0's plants before the refill: which cell it was
# the pointer over it says.
point 40 40
hold_key c
wait_until copied says copied "Copied a plant gone from tray 0 (" || fail "C did not copy a gone plant"
from=$(for c in $(seq 0 9); do for r in $(seq 0 6); do
    text_in copied.png 96 578 "Copied a plant gone from tray 0 ($c,$r)" && echo "$c $r"
done; done)
[ -n "$from" ] || fail "no cell named in the copy's message"
click 400 300 3
shot_when back line_is "Tray: 1->1" || fail "the right button did not go back to the tray"
point 40 520
hold_key v
wait_until pasted says pasted "Pasted a plant gone from tray 0 (" || fail "V did not paste the gone plant"
stop_program quiet

set -- $from
[ "$("$TOOL" code Save/Tray1.plt --cell 0,6)" = "$("$TOOL" code before/Tray0.plt --cell "$1,$2")" ] ||
    fail "the plant brought back is not tray 0 ($1,$2)'s before the refill, byte for byte"
echo "PASS"
