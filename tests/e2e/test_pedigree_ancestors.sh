# A grandparent from the pedigree screen: labelled with its cell and its shared number,
# enlarged and back to the same pedigree, copied with C and pasted with V into another tray;
# the saved tray holds it, and U in the next run takes the paste back out of the saved tray.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

cd "$WORK" || exit 1
mkdir Save
CHECK="$BUILD_DIR/tests/tray-check"
# The parent frames of both runs.
MASKED_CELLS="4,2 5,2 0,0 1,0"

# text_at PICTURE X Y TEXT: the text is drawn there, in any light colour on black.
text_at() {
    "$TEXT_IMAGE" "$WORK/text.bmp" "$4" || return 1
    convert "$1" -crop "$((${#4} * 8))x8+$2+$3" +repage -colorspace gray -threshold 50% "$WORK/text_shown.png"
    convert "$WORK/text.bmp" -colorspace gray -threshold 50% "$WORK/text_wanted.png"
    [ "$(compare -metric AE "$WORK/text_shown.png" "$WORK/text_wanted.png" null: 2>&1)" = 0 ]
}
mode_line_is() { text_at "$2" 4 568 "$1"; }
same_picture() { [ "$(differing_pixels "$2" "$1")" = 0 ]; }

start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
breed 200,120 520,360 3 # tray 0's (2, 1) and (6, 4) into tray 3
breed 360,200 440,200 3 # their children (4, 2) and (5, 2) into tray 3 again
shot_when tray3 line_is "Tray: 3->3" || fail "the second generation is not on show"

# The tree of (3, 3): its parents at tray 3's (4, 2) and (5, 2), and tray 0's two plants
# twice above them, at (60, 170), (260, 170), (460, 170) and (660, 170).
point 280 280
hold_key p
shot_when pedigree mode_line_is "Pedigree: parent 1 left, parent 2 right   LMB = Enlarge   C = Copy   RMB = Back" ||
    fail "P did not show the pedigree screen"
for label in "352 532 tray 3 (3,3)" "152 392 tray 3 (4,2)" "552 392 tray 3 (5,2)" \
    "52 252 tray 0 (2,1)" "252 252 tray 0 (6,4)" "452 252 tray 0 (2,1)" "652 252 tray 0 (6,4)" \
    "142 170 1" "342 170 2" "542 170 1" "742 170 2"; do
    read -r x y text <<<"$label"
    text_at pedigree.png "$x" "$y" "$text" || fail "no label '$text' at ($x, $y)"
done

# A click on the left grandparent enlarges it; the right button brings back the same pedigree.
click 100 210
shot_when enlarged mode_line_is "Left-Drag = Zoom   RMB = Back" || fail "the click did not enlarge the grandparent"
click 100 210 3
shot_when back same_picture "$WORK/pedigree.png" || fail "the right button did not bring back the pedigree as it was"

# C copies it; the right button goes back to tray 3, and V pastes it into tray 5's (1, 1).
point 100 210
hold_key c
copied() { text_at "$1" 96 578 "Copied the plant of tray 0 (2,1)"; }
shot_when copied copied || fail "C did not say what it copied"
click 100 210 3
shot_when tray_again same_picture "$WORK/tray3.png" || fail "the right button did not bring back tray 3 as it was"
hold_key 5
hold_key space
shot_when tray5 line_is "Tray: 5->5" || fail "tray 5 is not on show"
point 120 120
hold_key v
shot_when pasted grid_differs_from "$WORK/tray5.png" || fail "V pasted nothing"
stop_program
quiet_log
"$CHECK" same Save 0 2 1 5 1 1 || fail "tray 5's (1, 1) is not tray 0's (2, 1)"
grid_shows_file pasted.png Save/Tray5.plt || fail "the saved tray 5 is not the tray shown"
# The enlarged grandparent was the plant pasted, drawn as plant-tool draws that cell enlarged.
"$TOOL" render Save/Tray5.plt --cell 1,1 -o big.png || fail "plant-tool could not draw the pasted plant"
[ "$(differing_in 800x560+0+0 enlarged.png big.png)" = 0 ] || fail "the enlarged plant is not the one pasted"

# The next run: U takes the paste back, and the saved tray is as before the paste.
start_program
shot_when start2 line_is "Tray: 0->0" || fail "no tray view in the second run"
hold_key u
shot_when undone line_is "Tray: 5->0" || fail "U did not bring tray 5 on show"
same_grid undone.png tray5.png || fail "U did not take the paste back"
stop_program
quiet_log
"$CHECK" same Save 0 2 1 5 1 1 2>/dev/null && fail "the saved tray 5 still holds the paste"
grid_shows_file tray5.png Save/Tray5.plt || fail "the saved tray 5 is not as before the paste"
echo "a grandparent enlarged, copied, pasted and the paste undone: passed"
