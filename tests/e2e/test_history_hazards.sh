# The files around the history as a hostile user leaves them, with the real program, one
# row a hazard: a log of another history or another program beside History.db (it goes
# aside alone), damage that start-up does not read, a lock held for a moment by another
# process, and a file this user may not read. What is kept aside is the file as it was, the
# trays are never lost, and undo goes on working.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)

cd "$WORK" || exit 1
chmod 755 "$WORK"

# breed_on NAME: breeds cells (2, 1) and (6, 4) of tray 0 into tray 4 and keeps the bred
# tray's screenshot as NAME.
breed_on() {
    point 200 120
    hold_key z
    point 520 360
    hold_key x
    hold_key 4
    hold_key b
    hold_key y
    shot_when "$1" line_is "Tray: 4->4" || fail "$row: no bred tray 4 on show"
    point 790 590
}

# A run of another folder's history killed after a breeding leaves its file and log.
mkdir Save
start_program
shot_when other line_is "Tray: 0->0" || fail "no tray view"
breed_on other_bred
kill_program
[ -s Save/History.db-wal ] || fail "the killed run left no log"
cp Save/History.db-wal other-history.wal
rm -rf Save

# This folder's history: the ten trays' first states and one breeding, closed.
mkdir Save
start_program
shot_when first line_is "Tray: 0->0" || fail "no tray view"
breed_on first_bred
stop_program quiet
mkdir trays
cp Save/* trays/
[ -e Save/History.db-wal ] && fail "a closed history left its log"

# Another program's database, its log and its hot journal as a kill leaves them.
sqlite3 notes.db "PRAGMA journal_mode = WAL" >/dev/null
printf '%s\n' "PRAGMA wal_autocheckpoint = 0;" "CREATE TABLE notes(line TEXT);" \
    "INSERT INTO notes VALUES ('mine');" ".shell cp notes.db-wal notes.wal" | sqlite3 notes.db >/dev/null
printf '%s\n' "PRAGMA synchronous = OFF;" "CREATE TABLE notes(line TEXT);" \
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
     INSERT INTO notes SELECT printf('%0100d', i) FROM n;" \
    "BEGIN;" "UPDATE notes SET line = 'changed';" ".shell cp journal.db-journal notes.journal" \
    "ROLLBACK;" | sqlite3 journal.db
[ -s notes.wal ] && [ -s notes.journal ] || fail "no log of another program to put beside"

fresh_save() {
    rm -rf Save
    mkdir Save
    cp trays/* Save/
}

# Steps each row shares: the run shows tray 0 as its file, and after a breeding and another
# one into tray 4, U brings back the first.
undo_works() {
    shot_when "${row}_start" grid_is_file trays/Tray0.plt || fail "$row: tray 0 is not its file"
    breed_on "${row}_bred"
    hold_key b
    hold_key y
    shot_when "${row}_again" grid_differs_from "$WORK/${row}_bred.png" ||
        fail "$row: the second breeding did not show"
    hold_key u
    shot_when "${row}_undone" grid_is_picture "$WORK/${row}_bred.png" ||
        fail "$row: U did not bring back the first breeding"
}

said_once() {
    [ "$(wc -l <program.log)" = 1 ] || fail "$row: not one line on standard error: $(cat program.log)"
    grep -q -- "$1" program.log || fail "$row: the message is: $(cat program.log)"
}

# The log alone goes aside as foreign, as it was; the history keeps every step it had, and
# U goes on past this run's steps into them: after the breeding and the first breeding of
# the row, into the closed run's own breeding of tray 4. The one line said names the log and
# what it is ($3).
log_kept_aside() {
    cmp -s "Save/History.db$1.foreign" "$2" || fail "$row: the log was not kept as it was"
    [ -e Save/History.db.damaged ] && fail "$row: the history went aside with the log"
    hold_key u
    shot_when "${row}_undone2" grid_is_file trays/Tray4.plt || fail "$row: U did not undo the row's first breeding"
    hold_key u
    shot_when "${row}_undone3" grid_differs_from "$WORK/first_bred.png" ||
        fail "$row: U did not reach the history's own breeding"
    stop_program
    said_once "^Save/History.db$1 $3: kept as Save/History.db$1.foreign; the history goes on without it$"
    "$TOOL" history trays >before.txt || fail "$row: the history before cannot be listed"
    "$TOOL" history Save >history.txt || fail "$row: the history cannot be listed"
    head -n "$(grep -c . before.txt)" history.txt | sed 's/  *undone$//' | cmp -s - before.txt ||
        fail "$row: the history lost its steps: $(cat history.txt)"
    [ "$(grep -c . history.txt)" = $(($(grep -c . before.txt) + 2)) ] ||
        fail "$row: not the two breedings more: $(cat history.txt)"
}

row_foreign_history_log() {
    cp other-history.wal Save/History.db-wal
    start_program
    undo_works
    log_kept_aside -wal other-history.wal "is the log of another history"
}

row_foreign_program_log() {
    cp notes.wal Save/History.db-wal
    start_program
    undo_works
    log_kept_aside -wal notes.wal "is not its log (.*)"
}

row_foreign_program_journal() {
    cp notes.journal Save/History.db-journal
    start_program
    undo_works
    log_kept_aside -journal notes.journal "is not its journal (.*)"
}

# Twelve bytes flipped at the start of the step table's root page, which start-up does not
# read: the file is kept aside once it is met, the run goes on in memory, and the next run
# begins a new history without a word.
row_damage_after_start() {
    local root
    root=$(sqlite3 Save/History.db "SELECT rootpage FROM sqlite_master WHERE name = 'step'")
    perl -e 'open(F, "+<", $ARGV[0]) or exit 1; seek(F, $ARGV[1], 0); read(F, $d, 12);
        seek(F, $ARGV[1], 0); print F ($d ^ ("\xff" x 12)); close(F) or exit 1' \
        Save/History.db $(((root - 1) * 4096)) || fail "$row: could not damage the file"
    cp Save/History.db damaged.db
    start_program
    undo_works
    stop_program
    said_once "^Save/History.db is damaged (database disk image is malformed): kept as Save/History.db.damaged; this run keeps its history in memory$"
    # Start-up wrote only the header (switching to the log); the pages are as they were.
    cmp -s -i 100 Save/History.db.damaged damaged.db ||
        fail "$row: the damaged file was not kept as it was"
    [ -e Save/History.db ] && fail "$row: a history file was made after the damage"
    start_program
    shot_when "${row}_next" grid_is_file Save/Tray0.plt || fail "$row: the next run does not show the files"
    stop_program quiet
}

# Another process takes the write lock for 2 s just before a breeding is confirmed: the step
# waits for it, nothing is said, and a kill after that loses nothing.
row_passing_lock() {
    rm -f locked
    start_program
    shot_when "${row}_start" grid_is_file trays/Tray0.plt || fail "$row: tray 0 is not its file"
    point 200 120
    hold_key z
    point 520 360
    hold_key x
    hold_key 4
    hold_key b
    printf '%s\n' "BEGIN IMMEDIATE;" ".shell touch locked; sleep 2" "ROLLBACK;" |
        sqlite3 Save/History.db &
    local locker=$! _
    for _ in $(seq 50); do [ -e locked ] && break; sleep 0.05; done
    [ -e locked ] || fail "$row: the lock was never taken"
    hold_key y
    shot_when "${row}_bred" line_is "Tray: 4->4" || fail "$row: no bred tray 4 on show"
    point 790 590
    wait "$locker"
    sleep 1
    kill_program
    quiet_log
    start_program
    shot_when "${row}_next" line_is "Tray: 0->0" || fail "$row: no tray view after the kill"
    hold_key 4
    hold_key space
    shows_bred() { shows_line "$1" "Tray: 4->4" && same_grid "$1" "$WORK/${row}_bred.png"; }
    shot_when "${row}_after" shows_bred || fail "$row: the breeding made under the lock was lost"
    hold_key u
    shot_when "${row}_undone" grid_is_file trays/Tray4.plt || fail "$row: U did not undo it"
    stop_program quiet
}

# first_genome STEP SIDE: the number of the first genome in one side of a step, read from
# its varints.
first_genome() {
    perl -e '$h = shift; $v = 0; $s = 0;
        while (length $h) { $b = hex(substr($h, 0, 2, "")); $v |= ($b & 127) << $s; $s += 7; last unless $b & 128 }
        print $v' "$(sqlite3 Save/History.db "SELECT hex($2) FROM step WHERE id = $1")"
}

# One bit flipped in the chromosomes of the plant the closed run's breeding replaced at tray
# 4 (0,0), the pages sound: U finds it out, the file goes aside, the screen says so, tray 4
# stays as shown and Escape writes no other plant into its file.
row_bit_rot() {
    local id
    id=$(first_genome 11 before)
    [ -n "$id" ] && [ "$id" -gt 0 ] || fail "$row: no genome to damage"
    sqlite3 Save/History.db "SELECT hex(chromosomes) FROM genome WHERE id = $id" |
        perl -ne 'chomp; substr($_, 2, 2) = sprintf("%02X", hex(substr($_, 2, 2)) ^ 1);
            print "UPDATE genome SET chromosomes = X\x27$_\x27 WHERE id = '"$id"';\n"' |
        sqlite3 Save/History.db || fail "$row: could not flip the bit"
    [ "$(sqlite3 Save/History.db "PRAGMA integrity_check")" = ok ] || fail "$row: the pages are not sound"
    cp Save/History.db rotted.db
    start_program
    shot_when "${row}_start" grid_is_file trays/Tray0.plt || fail "$row: tray 0 is not its file"
    hold_key u
    shot_when "${row}_undo" message_is "The history file was damaged and is kept aside: undo goes on from here" ||
        fail "$row: the screen does not say the history was damaged"
    hold_key 4
    hold_key space
    shot_when "${row}_tray4" grid_is_file trays/Tray4.plt || fail "$row: tray 4 is not as shown before"
    stop_program
    said_once "^Save/History.db is damaged (genome $id: its chromosomes do not match their hash): kept as Save/History.db.damaged; this run keeps its history in memory$"
    cmp -s Save/Tray4.plt trays/Tray4.plt || fail "$row: tray 4's file changed"
    cmp -s -i 100 Save/History.db.damaged rotted.db || fail "$row: the damaged file was not kept as it was"
}

# A step row whose cells no longer fit its plants, the file sound: U says on the screen and
# on standard error that it goes past it, the history stays on, and a breeding made after it
# is kept through a kill.
row_unreadable_step() {
    sqlite3 Save/History.db "UPDATE step SET cells = x'00' WHERE id = 11" || fail "$row: could not change the row"
    start_program
    shot_when "${row}_start" grid_is_file trays/Tray0.plt || fail "$row: tray 0 is not its file"
    hold_key u
    shot_when "${row}_undo" message_is "Nothing to undo past unreadable step 11" ||
        fail "$row: the screen does not say U went past the step"
    breed_on "${row}_bred"
    sleep 1
    kill_program
    said_once "^Save/History.db: step 11 cannot be read (its plants do not fit its cells): undo goes past it$"
    start_program
    shot_when "${row}_next" line_is "Tray: 0->0" || fail "$row: no tray view after the kill"
    hold_key 4
    hold_key space
    shows_bred() { shows_line "$1" "Tray: 4->4" && same_grid "$1" "$WORK/${row}_bred.png"; }
    shot_when "${row}_after" shows_bred || fail "$row: the breeding made after the unreadable step was lost"
    hold_key u
    shot_when "${row}_undone" grid_is_file trays/Tray4.plt || fail "$row: U did not undo it"
    stop_program quiet
}

# A history this user may not read (mode 000) or write (mode 444) is left as it is and the
# run keeps its history in memory. As root every file is readable, so the program then runs
# as nobody.
as_user=()
if [ "$(id -u)" = 0 ]; then
    if setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    else
        as_user=(unavailable)
    fi
fi
row_no_permission() {
    local mode=$1
    if [ "${as_user[0]:-}" = unavailable ]; then
        echo "$row: skipped, the test runs as root and cannot drop to nobody"
        return 0
    fi
    [ ${#as_user[@]} -gt 0 ] && chown -R nobody:nogroup Save
    chmod "$mode" Save/History.db
    bash "$HERE/wait_quiet_display.sh"
    (cd "$WORK" && exec "${as_user[@]}" "$PROGRAM" >program.log 2>&1) &
    APP_PID=$!
    undo_works
    stop_program
    said_once "^Save/History.db cannot be opened (Save/History.db: Permission denied): this run keeps its history in memory$"
    [ "$(stat -c %04a Save/History.db)" = "$(printf %04d "$mode")" ] || fail "$row: the mode changed"
    chmod 644 Save/History.db
    cmp -s Save/History.db trays/History.db || fail "$row: the file changed"
    [ -z "$(ls Save/History.db?* 2>/dev/null)" ] || fail "$row: files were made beside it: $(ls Save)"
}

for entry in foreign_history_log foreign_program_log foreign_program_journal damage_after_start \
    bit_rot unreadable_step passing_lock "no_permission 000" "no_permission 444"; do
    row=${entry// /_}
    fresh_save
    # shellcheck disable=SC2086
    row_$entry
    echo "$row: passed"
done
echo "a foreign log, later damage, bit rot, an unreadable step, a passing lock and no permission: nothing lost: passed"
