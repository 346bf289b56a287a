# The log of another history beside History.db, with the real program: it goes aside alone,
# as it was, the history keeps every step it had, and undo goes on working.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/history_hazards.sh"

other_history_log
this_folder

row_foreign_history_log() {
    cp other-history.wal Save/History.db-wal
    start_program
    undo_works
    log_kept_aside -wal other-history.wal "is the log of another history"
}

run_rows foreign_history_log
echo "the log of another history: nothing lost: passed"
