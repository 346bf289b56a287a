# Undo and redo with real input: a breeding, a paste and a refill undone and redone in one
# run, redone and undone again in later runs; each tray on show is checked against the
# saved files, which after Escape equal the trays before or after the steps byte for byte.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

cd "$WORK" || exit 1
mkdir Save

# Run 1 writes the trays as they start: the state before every step.
start_program '@2026-01-01 00:00:00'
"$BUILD_DIR/tests/render-frame" "$(date -u -d '2026-01-01 00:00:00' +%s)" "$WORK" first.bmp ||
    fail "could not render the first frame"
wait_for_picture "$WORK/first.bmp" 30 || fail "no first frame"
stop_program
quiet_log
mkdir before
cp Save/Tray*.plt before/

# Run 2: breed tray 0's cells (2, 1) and (6, 4) into tray 3, paste tray 3's (4, 2) into
# tray 5's (7, 5), refill tray 7; a screenshot of each tray after its step.
start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
breed_into 3 bred
point 360 200
hold_key c
hold_key 5
hold_key space
shot_when tray5 line_is "Tray: 5->5" || fail "tray 5 not on show"
point 600 440
hold_key v
pasted_cell() { grid_differs_from "$WORK/tray5.png" "$1"; }
shot_when pasted pasted_cell || fail "the paste did not show"
hold_key 7
hold_key space
shot_when tray7 line_is "Tray: 7->7" || fail "tray 7 not on show"
hold_key r
hold_key y
refilled() { grid_differs_from "$WORK/tray7.png" "$1"; }
shot_when randomised refilled || fail "the refill did not show"

# U three times: each tray back as it was, on show, the destination still 7.
# undone TRAY LINE PICTURE
undone() { shows_line "$3" "$2" && grid_shows_file "$3" "before/Tray$1.plt"; }
for t in 7 5 3; do
    hold_key u
    shot_when "undone$t" undone "$t" "Tray: $t->7" || fail "U did not bring tray $t back as it was"
done
# Shift+U three times: each tray as the step left it.
# redone NAME LINE PICTURE
redone() { shows_line "$3" "$2" && same_grid "$3" "$WORK/$1.png"; }
for step in "3 bred" "5 pasted" "7 randomised"; do
    set -- $step
    redo_key
    shot_when "redone$1" redone "$2" "Tray: $1->7" || fail "Shift+U did not bring tray $1 as $2"
done
# And all undone again before the end.
for t in 7 5 3; do
    hold_key u
    shot_when "again$t" undone "$t" "Tray: $t->7" || fail "the second U of tray $t"
done
stop_program
quiet_log
for t in $(seq 0 9); do
    cmp -s "Save/Tray$t.plt" "before/Tray$t.plt" || fail "Tray$t.plt is not the tray before the steps"
done

# Run 3: the undone steps are redone in a later run; the files hold what run 2 showed.
start_program
shot_when start3 line_is "Tray: 0->0" || fail "no tray view in run 3"
for t in 3 5 7; do
    redo_key
    shot_when "later$t" line_is "Tray: $t->0" || fail "Shift+U in a later run did not bring tray $t"
done
stop_program
quiet_log
grid_shows_file bred.png Save/Tray3.plt || fail "Tray3.plt is not the bred tray run 2 showed"
grid_shows_file pasted.png Save/Tray5.plt || fail "Tray5.plt is not the pasted tray run 2 showed"
grid_shows_file randomised.png Save/Tray7.plt || fail "Tray7.plt is not the refilled tray run 2 showed"
"$BUILD_DIR/tests/tray-check" children Save 0 3 2 1 6 4 >/dev/null || fail "tray 3 is not a breeding of tray 0"
"$BUILD_DIR/tests/tray-check" same Save 3 4 2 5 7 5 || fail "tray 5's (7, 5) is not tray 3's (4, 2)"
for t in 0 1 2 4 6 8 9; do
    cmp -s "Save/Tray$t.plt" "before/Tray$t.plt" || fail "Tray$t.plt changed"
done
cp Save/Tray7.plt randomised7.plt

# Run 4: U undoes the refill made in run 2, redone in run 3.
start_program
shot_when start4 line_is "Tray: 0->0" || fail "no tray view in run 4"
hold_key u
shot_when undone4 undone 7 "Tray: 7->0" || fail "U in run 4 did not bring tray 7 back"
stop_program
quiet_log
cmp -s Save/Tray7.plt before/Tray7.plt || fail "Tray7.plt is not the tray before the refill"
grid_shows_file bred.png Save/Tray3.plt || fail "Tray3.plt lost its breeding"

"$TOOL" history Save >history.txt || fail "plant-tool history failed"
sed -n '11,13p' history.txt | sed 's/^ *[0-9]*  [-0-9]* [:0-9]*  //' >steps.txt
printf '%s\n' "breed      tray 3  all cells  parents 0 (2,1) + 0 (6,4)" \
    "paste      tray 5  cell 7,5   from 3 (4,2)" \
    "randomise  tray 7  all cells  $(printf '%25s')  undone" | diff - steps.txt ||
    fail "plant-tool history lists other steps"
[ "$(wc -l <history.txt)" = 13 ] || fail "the history holds $(wc -l <history.txt) steps, not 13"
echo "undo and redo of a breeding, a paste and a refill, in one run and across runs: passed"
