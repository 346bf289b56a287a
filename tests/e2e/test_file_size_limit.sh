# A file-size limit on the program (prlimit --fsize): a write past it fails the save instead
# of killing the program, so each tray not written is named on standard error, its old file
# stays as it was, no temporary file is left, and the program ends with status 1; plant-tool
# under a limit writes nothing and leaves nothing.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
mkdir Save

# A first run fills Save/, so every later tray file has something to lose.
start_program '@2026-01-01 00:00:00'
wait_for_first_frame
quit_program || fail "the first run ended with status $?"
mkdir first
cp -p Save/Tray*.plt first/
TRAY_BYTES=$(stat -c %s Save/Tray0.plt)

# The limit in bytes, and where it falls.
while read -r limit where; do
    case="a limit of $limit bytes ($where)"
    [ "$limit" -lt "$TRAY_BYTES" ] || fail "a tray of $TRAY_BYTES bytes fits under $case"
    start_as prlimit --fsize="$limit" "$PROGRAM"
    wait_for_first_frame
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

# plant-tool under a limit its picture does not fit: nothing written, nothing left, status 1.
mkdir tool
(cd tool && exec prlimit --fsize=1000 "$BUILD_DIR/plant-tool" render ../first/Tray0.plt \
    --size 1600x1120 -o tray.png >tool.log 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "plant-tool under a limit ended with status $status, not 1"
[ -z "$(ls tool | grep -v '^tool.log$')" ] || fail "plant-tool left files: $(ls tool)"
echo "plant-tool under a limit: nothing written, nothing left, status 1"
