# A keeps a plant under a name typed as quick taps, capitals and '_' with Shift among them,
# whose letters run no command (b would breed); Escape cancels a name without quitting; after a
# quit and a restart L shows the plant under its name, drawn as its tray cell was.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/album_lib.sh"

cd "$WORK" || exit 1
mkdir Save

start_program
shot_when tray line_is "Tray: 0->0" || fail "no tray view"
keep_as 260,180 "Fern 2_b"
wait_until kept says kept 'Kept tray 0 (3,2) as "Fern 2_b"' || fail "no word of the plant kept"
shot_when after line_is "Tray: 0->0" || fail "no tray view after the name"
same_grid after.png tray.png || fail "a letter of the name changed the tray"
text_in after.png 4 568 "LMB = Enlarge" || fail "the tray view's line is not back: a letter ran a command"

# Escape while a name is typed cancels it, and the run goes on.
point 100 100
xdotool key a
xdotool type --delay 15 "lost"
wait_until typing says typing "Keep as: lost" || fail "no name prompt"
xdotool key Escape
wait_until cancelled says cancelled "Nothing kept" || fail "Escape did not cancel the name"
kill -0 "$APP_PID" 2>/dev/null || fail "Escape in the name quit the program"
stop_program quiet

start_program
shot_when again line_is "Tray: 0->0" || fail "no tray view after the restart"
hold_key l
shot_when album album_says "Album: page 1 of 1, 1 kept" || fail "the album does not hold one plant"
label_is album.png 0 "Fern 2_b" || fail "the album's cell is not labelled with its name"
same_cell album.png 0 again.png 3 2 || fail "the album's cell is not the plant of tray 0 (3,2)"
# The right button: the tray view as it was.
click 400 300 3
shot_when back line_is "Tray: 0->0" || fail "the right button did not go back"
same_grid back.png again.png || fail "the tray view did not come back as it was"
stop_program quiet
echo "PASS"
