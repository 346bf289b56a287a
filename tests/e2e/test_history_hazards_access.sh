# A lock held for a moment by another process and a history this user may not read or write,
# with the real program: the step waits for the lock, a history it cannot open is left as it
# is, and the trays are never lost.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/history_hazards.sh"

this_folder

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
    wait_for_steps 12
    kill_program
    quiet_log
    kept_through_kill "under the lock"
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
    start_as "${as_user[@]}" "$PROGRAM"
    undo_works
    stop_program
    said_once "^Save/History.db cannot be opened (Save/History.db: Permission denied): this run keeps its history in memory$"
    [ "$(stat -c %04a Save/History.db)" = "$(printf %04d "$mode")" ] || fail "$row: the mode changed"
    chmod 644 Save/History.db
    cmp -s Save/History.db trays/History.db || fail "$row: the file changed"
    [ -z "$(ls Save/History.db?* 2>/dev/null)" ] || fail "$row: files were made beside it: $(ls Save)"
}

run_rows passing_lock "no_permission 000" "no_permission 444"
echo "a passing lock and no permission: nothing lost: passed"
