# The album view's actions with real input: a click enlarges an entry and the right button
# comes back, C then V pastes it into a tray, P shows its pedigree, K puts its code on the
# desktop clipboard, Delete forgets it after Y; the tray files and the clipboard then hold the
# plants' codes as plant-tool prints them.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/album_lib.sh"

command -v xclip >/dev/null || fail "xclip is not installed"
cd "$WORK" || exit 1
mkdir Save

start_program
shot_when tray line_is "Tray: 0->0" || fail "no tray view"
keep_as 260,180 "one"
wait_until kept1 says kept1 'Kept tray 0 (3,2) as "one"' || fail "the first plant was not kept"
keep_as 520,360 "two"
wait_until kept2 says kept2 'Kept tray 0 (6,4) as "two"' || fail "the second plant was not kept"
# The enlarged view of the tray's own cell, to compare the album's with.
click 260 180
shot_when enlarged text_in_mode "Left-Drag = Zoom   RMB = Back" || fail "no enlarged view from the tray"
click 400 300 3
shot_when tray2 line_is "Tray: 0->0" || fail "no way back to the tray"

hold_key l
shot_when album album_says "Album: page 1 of 1, 2 kept" || fail "the album does not hold two plants"
label_is album.png 0 "two" && label_is album.png 1 "one" || fail "the album is not newest first"
same_cell album.png 1 tray.png 3 2 || fail "the album's \"one\" is not tray 0 (3,2)'s plant"

# A click on "one": the same enlarged picture as the tray's cell gave; the right button back.
click 120 40
shot_when enlarged_album text_in_mode "Left-Drag = Zoom   RMB = Back" || fail "the click did not enlarge"
[ "$(differing_in 800x560+0+0 enlarged.png enlarged_album.png)" = 0 ] ||
    fail "the album's enlarged plant differs from the tray's"
click 400 300 3
shot_when album_back album_says "Album: page 1 of 1, 2 kept" || fail "the right button did not come back to the album"
[ "$(differing_in 800x560+0+0 album.png album_back.png)" = 0 ] || fail "the album did not come back as it was"

# P over "one": its pedigree, and the right button back to the album.
point 120 40
hold_key p
shot_when pedigree text_in_mode "Pedigree: parent 1 left" || fail "P showed no pedigree"
click 400 300 3
shot_when album_again album_says "Album: page 1 of 1" || fail "the pedigree did not go back to the album"

# K over "two": its code on the desktop clipboard.
point 40 40
hold_key k
wait_until coded says coded "Plant code copied" || fail "K put no code on the clipboard"
code_two=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)

# C over "one", back to the tray, V over (0,6).
point 120 40
hold_key c
wait_until copied says copied 'Copied "one" of the album' || fail "C did not copy"
click 400 300 3
shot_when tray3 line_is "Tray: 0->0" || fail "no tray view after C"
point 40 520
hold_key v
wait_until pasted says pasted 'Pasted "one" of the album into (0,6)' || fail "V did not paste"

# Delete over "two", then Y: the album holds one plant.
hold_key l
shot_when album2 album_says "Album: page 1 of 1, 2 kept" || fail "no album"
point 40 40
hold_key Delete
shot_when forget text_in_mode 'Forget "two"? (Y/N)' || fail "Delete did not ask"
hold_key y
shot_when forgot album_says "Album: page 1 of 1, 1 kept" || fail "Y did not forget"
label_is forgot.png 0 "one" || fail "the plant left is not \"one\""
stop_program quiet

[ "$(cell_code 0 0 6)" = "$(cell_code 0 3 2)" ] || fail "the pasted plant is not \"one\" byte for byte"
[ "$code_two" = "$(cell_code 0 6 4)" ] || fail "K's code is not the code of \"two\""
echo "PASS"
