# The pedigree of a plant three generations down a bred line, in the program (P, then the
# right button back) and from plant-tool while the program runs: the same picture.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

cd "$WORK" || exit 1
mkdir Save

start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
breed 200,120 520,360 3 # tray 0's (2, 1) and (6, 4) into tray 3
breed 360,200 440,200 4 # tray 3's children (4, 2) and (5, 2) into tray 4
breed 120,440 680,440 3 # tray 4's children (1, 5) and (8, 5) into tray 3
shot_when line3 line_is "Tray: 3->3" || fail "the third generation is not on show"

point 280 280
hold_key p
pedigree_help() { [ "$(convert "$1" -crop 8x8+4+568 -format '%[fx:maxima]' info:)" != 0 ] && ! same_grid "$1" "$WORK/line3.png"; }
shot_when pedigree pedigree_help || fail "P did not show the pedigree screen"
"$TEXT_IMAGE" "$WORK/help.bmp" "Pedigree: parent 1 left, parent 2 right   LMB = Enlarge   C = Copy   RMB = Back"
convert pedigree.png -crop 640x8+4+568 +repage help_shown.png
[ "$(compare -metric AE help_shown.png help.bmp null: 2>&1)" = 0 ] || fail "no pedigree help line"

# plant-tool reads the history while the program holds it: the same family tree.
"$TOOL" pedigree Save --tray 3 --cell 3,3 --as-shown -o tool.png || fail "plant-tool pedigree failed while the program runs"
convert pedigree.png -crop 800x560+0+0 +repage shown.png
[ "$(compare -metric AE shown.png tool.png null: 2>&1 | cut -d' ' -f1)" = 0 ] ||
    fail "the pedigree screen and plant-tool's picture differ"
[ "$(convert pedigree.png -crop 56x8+22+8 -format '%[fx:maxima]' info:)" != 0 ] || fail "no unknown mark"

# The right button: the tray view exactly as it was.
click 400 300 3
back() { [ "$(differing_pixels "$1" "$WORK/line3.png")" = 0 ]; }
shot_when back back || fail "the right button did not bring back the tray view as it was"
stop_program
quiet_log

"$TOOL" pedigree Save --tray 3 --cell 3,3 --as-shown -o after.png || fail "plant-tool pedigree after the run"
# The top row holds the first parents of tray 0 (inside their white frames, which the parent
# frames of the tray view touch). A plant drawn at another place of the screen can differ in
# a few pixels, where an end point's sum rounds otherwise, so each is compared with the same
# plant drawn where a pedigree draws it: at the bottom of its own family tree.
same_as_tray0_plant() {
    "$TOOL" pedigree Save --tray 0 --cell "$2" --as-shown -o "$WORK/own.png" || return 1
    convert pedigree.png -crop "78x78+$1" +repage "$WORK/top.png"
    convert "$WORK/own.png" -crop 78x78+361+451 +repage "$WORK/own_cell.png"
    [ "$(compare -metric AE "$WORK/top.png" "$WORK/own_cell.png" null: 2>&1)" = 0 ]
}
same_as_tray0_plant 11+31 2,1 || fail "the great-grandparent on the left is not tray 0's plant (2, 1)"
same_as_tray0_plant 111+31 6,4 || fail "the second great-grandparent is not tray 0's plant (6, 4)"
[ "$(compare -metric AE after.png tool.png null: 2>&1 | cut -d' ' -f1)" = 0 ] || fail "the tree changed after the run"
"$TOOL" pedigree Save --tray 3 --cell 3,3 --provenance --generations 4 --as-shown -o wide.png || fail "--provenance failed"
[ "$(identify -format %wx%h wide.png)" = 1600x700 ] || fail "four generations are not 1600x700"
echo "pedigree in the program and from plant-tool: passed"
