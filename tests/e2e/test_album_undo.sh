# Undo and redo of the album's steps with real input, across a quit and a restart: a plant kept,
# renamed with R and forgotten with Delete; U takes each back in the album view, the page
# showing what is left, and Shift+U in a later run brings them again.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/album_lib.sh"

cd "$WORK" || exit 1
mkdir Save

start_program
shot_when tray line_is "Tray: 0->0" || fail "no tray view"
keep_as 260,180 "fern"
wait_until kept says kept 'Kept tray 0 (3,2) as "fern"' || fail "the plant was not kept"
hold_key l
shot_when album album_says "Album: page 1 of 1, 1 kept" || fail "no album"
point 40 40
xdotool key r
wait_until renaming says renaming 'Rename "fern" as: fern' || fail "R did not offer the name"
xdotool key BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 15 "fir"
xdotool key Return
wait_until renamed says renamed 'Renamed "fern" to "fir"' || fail "the plant was not renamed"
hold_key Delete
hold_key y
shot_when forgot album_says "Album: page 1 of 1, 0 kept" || fail "the plant was not forgotten"
stop_program quiet

start_program
shot_when tray2 line_is "Tray: 0->0" || fail "no tray view in run 2"
hold_key l
shot_when album2 album_says "Album: page 1 of 1, 0 kept" || fail "the forgotten plant came back by itself"
hold_key u
wait_until undo1 says undo1 'Undid forgetting "fir"' || fail "U did not take the forget back"
shot_when shown1 album_says "Album: page 1 of 1, 1 kept" || fail "the album does not show the plant again"
label_is shown1.png 0 "fir" || fail "the plant is not called \"fir\""
hold_key u
wait_until undo2 says undo2 'Undid renaming "fern" to "fir"' || fail "U did not take the rename back"
shot_when shown2 album_says "Album: page 1 of 1, 1 kept" || fail "no album after the second undo"
label_is shown2.png 0 "fern" || fail "the plant is not called \"fern\" again"
hold_key u
wait_until undo3 says undo3 'Undid keeping "fern"' || fail "U did not take the keep back"
shot_when shown3 album_says "Album: page 1 of 1, 0 kept" || fail "an undone keep is still shown"
stop_program quiet

start_program
shot_when tray3 line_is "Tray: 0->0" || fail "no tray view in run 3"
hold_key l
redo_key
wait_until redo1 says redo1 'Redid keeping "fern"' || fail "Shift+U did not redo the keep in a later run"
shot_when redone album_says "Album: page 1 of 1, 1 kept" || fail "the redone keep is not shown"
label_is redone.png 0 "fern" || fail "the redone plant is not \"fern\""
same_cell redone.png 0 tray3.png 3 2 || fail "the redone plant is not tray 0 (3,2)'s"
stop_program quiet
echo "PASS"
