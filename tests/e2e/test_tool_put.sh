# plant-tool code and put beside the real program: put is refused while the program holds
# Save/, writes the tray file once it has quit, and the next start shows the new plant and
# records it as a change made outside, which U takes back.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

cd "$WORK" || exit 1
mkdir Save

start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
stop_program quiet
CODE=$("$TOOL" code Save/Tray0.plt --cell 2,1) || fail "plant-tool code failed"
[ "$("$TOOL" code Save/Tray4.plt --cell 5,3)" != "$CODE" ] || fail "the two plants are alike"
cp Save/Tray4.plt old4.plt

# While the program runs, the tray file is left as it is.
start_program
shot_when running line_is "Tray: 0->0" || fail "no tray view in the second run"
"$TOOL" put Save/Tray4.plt --cell 5,3 "$CODE" >out.txt 2>err.txt
status=$?
[ $status -eq 1 ] || fail "put while the program runs: status $status"
[ "$(cat err.txt)" = "plant-tool put: Save/ is in use by plant-breeder: quit it first, or press I over the cell" ] ||
    fail "put while the program runs said: $(cat err.txt)"
cmp -s Save/Tray4.plt old4.plt || fail "put changed Tray4.plt while the program ran"
stop_program quiet
cmp -s Save/Tray4.plt old4.plt || fail "the program changed Tray4.plt"

# Once it has quit, put writes the plant into that cell and nowhere else.
"$TOOL" put Save/Tray4.plt --cell 5,3 "$CODE" 2>err.txt || fail "put after the program quit: $(cat err.txt)"
[ "$("$TOOL" code Save/Tray4.plt --cell 5,3)" = "$CODE" ] || fail "cell 5,3 does not hold the plant put there"
ls Save | grep -q tmp && fail "put left a temporary file: $(ls Save)"

# The next start shows the tray as put wrote it; U brings back the tray the program wrote.
cp Save/Tray4.plt put4.plt
start_program
shot_when start3 line_is "Tray: 0->0" || fail "no tray view in the third run"
hold_key 4
hold_key space
shows_put() { shows_line "$1" "Tray: 4->4" && grid_shows_file "$1" put4.plt; }
shot_when tray4 shows_put || fail "tray 4 does not show the plant put into it"
hold_key u
shows_old() { shows_line "$1" "Tray: 4->4" && grid_shows_file "$1" old4.plt; }
shot_when undone4 shows_old || fail "U did not take back the plant put into tray 4"
stop_program quiet
cmp -s Save/Tray4.plt old4.plt || fail "Tray4.plt is not the tray from before put"
"$TOOL" history Save | tail -n 1 | grep -Eq " file +tray 4 +cell 5,3 +undone$" ||
    fail "put is not an outside change undone: $("$TOOL" history Save | tail -n 1)"
echo "plant-tool put beside the program: passed"
