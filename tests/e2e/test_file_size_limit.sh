# A file-size limit on the program (prlimit --fsize): a write past it fails the save instead
# of killing the program, so each tray not written is named on standard error, its old file
# stays as it was, no temporary file is left, and the program ends with status 1.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
mkdir Save

# A first run fills Save/, so every later tray file has something to lose.
start_program '@2026-01-01 00:00:00'
sleep 1
quit_program || fail "the first run ended with status $?"
mkdir first
cp -p Save/Tray*.plt first/
TRAY_BYTES=$(stat -c %s Save/Tray0.plt)

# The limit in bytes, and where it falls.
while read -r limit where; do
    case="a limit of $limit bytes ($where)"
    [ "$limit" -lt "$TRAY_BYTES" ] || fail "a tray of $TRAY_BYTES bytes fits under $case"
    bash "$(dirname "$0")/wait_quiet_display.sh"
    (exec prlimit --fsize="$limit" "$PROGRAM" >program.log 2>&1) &
    APP_PID=$!
    sleep 1.5
    # Tray 0 refilled, so it has to be written whatever else the save skips.
    hold_key r
    hold_key y
    sleep 1
    quit_program
    status=$?
    [ "$status" -eq 1 ] || fail "$case: the save ended with status $status, not 1"
    grep -qxF "Tray 0 could not be saved to Save/Tray0.plt: File too large" program.log ||
        fail "$case: the refilled tray was not named: $(cat program.log)"
    if grep 'could not be saved' program.log | grep -vq ': File too large$'; then
        fail "$case: a tray failed for another reason: $(cat program.log)"
    fi
    for t in 0 1 2 3 4 5 6 7 8 9; do
        cmp -s "Save/Tray$t.plt" "first/Tray$t.plt" || fail "$case: Tray$t.plt changed"
    done
    leftover=$(ls Save | grep '\.tmp$')
    [ -z "$leftover" ] || fail "$case: temporary files left: $leftover"
    echo "$case: the save failed, the tray named, old files kept, status 1"
done <<'CASES'
102400 inside every tray file
4096 inside the history's first write too
CASES
