# Another program's log and its hot journal beside History.db, with the real program: each
# goes aside alone, as it was, the history keeps every step it had, and undo goes on working.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/history_hazards.sh"

this_folder
other_programs_logs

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

run_rows foreign_program_log foreign_program_journal
echo "another program's log and its journal: nothing lost: passed"
