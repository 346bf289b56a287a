# A log of another history or another program beside History.db, with the real program: it
# goes aside alone, as it was, the history keeps every step it had, and undo goes on working.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/history_hazards.sh"

other_history_log
this_folder
other_programs_logs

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

run_rows foreign_history_log foreign_program_log foreign_program_journal
echo "a foreign log of another history, another program's log and its journal: nothing lost: passed"
