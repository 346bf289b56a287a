# Crash recovery and outside changes with the real program: a first run killed after a
# breeding, a later run killed after one, and a tray file replaced by hand, each followed
# by the next run; the trays on show and the files it writes come from the history.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

cd "$WORK" || exit 1
mkdir Save

# Run 1, killed right after a breeding: no tray file is ever written.
start_program
shot_when start1 line_is "Tray: 0->0" || fail "no tray view"
breed_into 3 bred3
kill_program
[ -z "$(ls Save/*.plt 2>/dev/null)" ] || fail "a killed first run wrote tray files"

# Run 2 starts from the history: tray 0 as run 1 showed it, tray 3 bred from it.
start_program
start_again() { same_grid "$1" "$WORK/start1.png" && shows_line "$1" "Tray: 0->0"; }
shot_when start2 start_again || fail "tray 0 is not the one the killed run showed"
hold_key 3
hold_key space
shows_bred3() { shows_line "$1" "Tray: 3->3" && same_grid "$1" "$WORK/bred3.png"; }
shot_when tray3 shows_bred3 || fail "tray 3 is not the breeding the killed run showed"
stop_program
quiet_log
grid_shows_file bred3.png Save/Tray3.plt || fail "Tray3.plt is not the bred tray"
grid_shows_file start1.png Save/Tray0.plt || fail "Tray0.plt is not the killed run's tray 0"
"$BUILD_DIR/tests/tray-check" children Save 0 3 2 1 6 4 >/dev/null || fail "tray 3 is not bred from tray 0"
mkdir written
cp Save/Tray*.plt written/

# Run 3 breeds tray 0 into tray 2 and is killed; run 4 shows and writes that breeding.
start_program
shot_when start3 line_is "Tray: 0->0" || fail "no tray view in run 3"
breed_into 2 bred2
kill_program
for t in $(seq 0 9); do
    cmp -s "Save/Tray$t.plt" "written/Tray$t.plt" || fail "the killed run changed Tray$t.plt"
done
start_program
shot_when start4 line_is "Tray: 0->0" || fail "no tray view in run 4"
hold_key 2
hold_key space
shows_bred2() { shows_line "$1" "Tray: 2->2" && same_grid "$1" "$WORK/bred2.png"; }
shot_when tray2 shows_bred2 || fail "tray 2 is not the breeding the killed run showed"
stop_program
quiet_log
grid_shows_file bred2.png Save/Tray2.plt || fail "Tray2.plt is not the breeding of the killed run"

# Tray 6's file replaced by hand with tray 8's: the next run shows it as read, and U
# brings back what the program last wrote there.
cp Save/Tray6.plt old6.plt
cp Save/Tray8.plt Save/Tray6.plt
start_program
shot_when start5 line_is "Tray: 0->0" || fail "no tray view in run 5"
hold_key 6
hold_key space
shows_new6() { shows_line "$1" "Tray: 6->6" && grid_shows_file "$1" written/Tray8.plt; }
shot_when tray6 shows_new6 || fail "tray 6 does not show the file put there by hand"
hold_key u
shows_old6() { shows_line "$1" "Tray: 6->6" && grid_shows_file "$1" old6.plt; }
shot_when undone6 shows_old6 || fail "U did not bring back tray 6 as the program wrote it"
stop_program
quiet_log
cmp -s Save/Tray6.plt old6.plt || fail "Tray6.plt is not the tray from before the replacement"
"$TOOL" history Save | tail -n 1 | grep -q "  file       tray 6  all cells  *undone$" ||
    fail "the replaced file is not an undone step: $("$TOOL" history Save | tail -n 1)"
echo "killed runs and a file replaced by hand: passed"
