# The random stream at a known clock: a refill right after start-up gives exactly the 70
# plants that follow the ten trays and the clipboard, and the other trays are start-up's.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
mkdir Save expected
# The program seeds its generator from time(), which libfaketime fixes at start-up.
start_program '@2026-01-01 00:00:00'
"$BUILD_DIR/tests/random-trays" "$(date -u -d '2026-01-01 00:00:00' +%s)" expected ||
    fail "could not make the reference trays"
sleep 1
park_pointer
hold_key 4
hold_key r
hold_key y
sleep 0.5
stop_program quiet

cmp -s Save/Tray4.plt expected/Refill.plt ||
    fail "tray 4 does not hold the 70 plants that follow the clipboard in the random stream"
for t in 0 1 2 3 5 6 7 8 9; do
    cmp -s "Save/Tray$t.plt" "expected/Tray$t.plt" || fail "tray $t is not start-up's tray $t"
done
echo "the random stream: a refill right after start-up holds the plants that follow the clipboard"
