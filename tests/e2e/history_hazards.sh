# Shared by the history's hazard scripts (test_history_hazards_*.sh), each a few rows of the
# files around the history as a hostile user leaves them, with the real program. Sourced
# after lib.sh and history_lib.sh; every row starts from the same closed folder and shares
# the checks below: what is kept aside is the file as it was, the trays are never lost, and
# undo goes on working.

cd "$WORK" || exit 1
chmod 755 "$WORK"

# breed_on NAME: breeds cells (2, 1) and (6, 4) of tray 0 into tray 4 and keeps the bred
# tray's screenshot as NAME.
breed_on() {
    breed_into 4 "$1"
    point 790 590
}

# other_history_log: a run of another folder's history killed after a breeding leaves its
# file and log; the log is kept as other-history.wal.
other_history_log() {
    mkdir Save
    start_program
    shot_when other line_is "Tray: 0->0" || fail "no tray view"
    breed_on other_bred
    kill_program
    [ -s Save/History.db-wal ] || fail "the killed run left no log"
    cp Save/History.db-wal other-history.wal
    rm -rf Save
}

# this_folder: this folder's history, the ten trays' first states and one breeding, closed,
# and copied into trays/ for every row to start from.
this_folder() {
    mkdir Save
    start_program
    shot_when first line_is "Tray: 0->0" || fail "no tray view"
    breed_on first_bred
    stop_program quiet
    mkdir trays
    cp Save/* trays/
    [ -e Save/History.db-wal ] && fail "a closed history left its log"
}

# other_programs_logs: another program's database, its log and its hot journal as a kill
# leaves them, as notes.wal and notes.journal.
other_programs_logs() {
    sqlite3 notes.db "PRAGMA journal_mode = WAL" >/dev/null
    printf '%s\n' "PRAGMA wal_autocheckpoint = 0;" "CREATE TABLE notes(line TEXT);" \
        "INSERT INTO notes VALUES ('mine');" ".shell cp notes.db-wal notes.wal" | sqlite3 notes.db >/dev/null
    printf '%s\n' "PRAGMA synchronous = OFF;" "CREATE TABLE notes(line TEXT);" \
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
         INSERT INTO notes SELECT printf('%0100d', i) FROM n;" \
        "BEGIN;" "UPDATE notes SET line = 'changed';" ".shell cp journal.db-journal notes.journal" \
        "ROLLBACK;" | sqlite3 journal.db
    [ -s notes.wal ] && [ -s notes.journal ] || fail "no log of another program to put beside"
}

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

# kept_through_kill WHEN: after the kill of a run that bred into tray 4 ($WORK/${row}_bred.png),
# the next run shows that breeding and U takes it back; WHEN says when it was made.
kept_through_kill() {
    start_program
    shot_when "${row}_next" line_is "Tray: 0->0" || fail "$row: no tray view after the kill"
    hold_key 4
    hold_key space
    shows_bred() { shows_line "$1" "Tray: 4->4" && same_grid "$1" "$WORK/${row}_bred.png"; }
    shot_when "${row}_after" shows_bred || fail "$row: the breeding made $1 was lost"
    hold_key u
    shot_when "${row}_undone" grid_is_file trays/Tray4.plt || fail "$row: U did not undo it"
    stop_program quiet
}

said_once() {
    [ "$(wc -l <program.log)" = 1 ] || fail "$row: not one line on standard error: $(cat program.log)"
    grep -q -- "$1" program.log || fail "$row: the message is: $(cat program.log)"
}

# run_rows ENTRY...: each row_ENTRY from a fresh copy of the closed folder; an entry may
# carry an argument after a space ("no_permission 000").
run_rows() {
    local entry
    for entry; do
        row=${entry// /_}
        fresh_save
        # shellcheck disable=SC2086
        row_$entry
        echo "$row: passed"
    done
}
