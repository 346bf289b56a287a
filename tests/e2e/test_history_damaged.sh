# Damaged or foreign history files with the real program: each is kept aside under a name
# of its own with one line on standard error, the trays come from their files unchanged,
# and a new history begins. Without Save/ the history lives in memory and nothing is made.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

cd "$WORK" || exit 1
mkdir Save

# A first run leaves tray files and a sound history with one breeding in it.
start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
hold_key 4
hold_key b
hold_key y
shot_when bred line_is "Tray: 4->4" || fail "no breeding"
stop_program
quiet_log
mkdir trays
cp Save/Tray*.plt trays/
cp Save/History.db sound.db
pages=$(($(stat -c %s sound.db) / 4096))
[ "$pages" -gt 4 ] || fail "the sound history is only $pages pages"

make_garbage() { head -c 20000 /dev/urandom >Save/History.db; }
make_empty() { : >Save/History.db; }
make_truncated() { head -c $((pages / 2 * 4096)) sound.db >Save/History.db; }
make_foreign() { sqlite3 Save/History.db "CREATE TABLE notes(line TEXT); INSERT INTO notes VALUES ('mine')"; }
make_newer() {
    cp sound.db Save/History.db &&
        sqlite3 Save/History.db "PRAGMA user_version = $(($(sqlite3 sound.db 'PRAGMA user_version') + 1))"
}

# case REASON: the word the message gives for each damage.
for damage in "garbage:not an SQLite file" "empty:zero bytes" "truncated:truncated" \
    "foreign:another program" "newer:newer version"; do
    kind=${damage%%:*}
    reason=${damage#*:}
    rm -f Save/History.db*
    "make_$kind"
    cp Save/History.db damaged.db
    start_program
    shot_when "start_$kind" grid_is_file trays/Tray0.plt || fail "$kind: tray 0 is not its file"
    stop_program
    [ "$(wc -l <program.log)" = 1 ] || fail "$kind: not one line on standard error: $(cat program.log)"
    grep -q "^Save/History.db could not be used (.*$reason.*): kept as Save/History.db.damaged; a new history begins$" program.log ||
        fail "$kind: the message is: $(cat program.log)"
    cmp -s Save/History.db.damaged damaged.db || fail "$kind: the damaged file was not kept as it was"
    for t in $(seq 0 9); do
        cmp -s "Save/Tray$t.plt" "trays/Tray$t.plt" || fail "$kind: Tray$t.plt changed"
    done
    "$TOOL" history Save >history.txt || fail "$kind: no new history"
    [ "$(grep -c '  file       tray [0-9]  all cells  *first state$' history.txt)" = 10 ] ||
        fail "$kind: the new history does not begin with the ten files: $(cat history.txt)"
done

# A second damaged file beside the first: kept as .damaged.1, the first one untouched.
make_garbage
cp Save/History.db damaged1.db
start_program
shot_when start_again grid_is_file trays/Tray0.plt || fail "tray 0 is not its file"
stop_program
grep -q "kept as Save/History.db.damaged.1;" program.log || fail "the message is: $(cat program.log)"
cmp -s Save/History.db.damaged.1 damaged1.db || fail "the second damaged file was not kept"
cmp -s Save/History.db.damaged damaged.db || fail "the first damaged file changed"

# Without Save/: undo works for the run, and nothing is created.
rm -rf Save trays ./*.db
start_program '@2026-01-01 00:00:00'
"$BUILD_DIR/tests/render-frame" "$(date -u -d '2026-01-01 00:00:00' +%s)" "$WORK" first.bmp ||
    fail "could not render the first frame"
wait_for_picture "$WORK/first.bmp" 30 || fail "no first frame without Save/"
hold_key b
hold_key y
changed() { ! same_grid "$1" "$WORK/first.bmp"; }
shot_when bred_in_memory changed || fail "no breeding without Save/"
hold_key u
wait_for_picture "$WORK/first.bmp" 30 || fail "U did not bring back tray 0 without Save/"
stop_program
said_only_no_save_warning
[ -e Save ] && fail "a run without Save/ created it"
[ "$(find . -maxdepth 1 -name '*History*' | wc -l)" = 0 ] || fail "a history file was made without Save/"
echo "damaged history files kept aside, trays unchanged; no Save/, no history file: passed"
