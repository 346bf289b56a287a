# Tray files with the real program: trays read at start-up, tray 0 shown from its file,
# every tray written back byte for byte, damaged files kept aside.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
mkdir Save

# First run: an empty Save/ gets ten tray files.
start_program '@2026-01-01 00:00:00'
sleep 1
stop_program quiet
for t in $(seq 0 9); do
    [ -f "Save/Tray$t.plt" ] || fail "the first run did not write Save/Tray$t.plt"
done
mkdir expected
cp Save/Tray*.plt expected/

# Tray 5: a hand-made file with odd values that must survive unchanged: an infinite
# angle, the largest colour change, child indices 64 and -1, and a NaN with a payload.
{
    printf '\x66\x66\x66\x3f\x00\x00\x80\x7f\xff\xff\xff\x7f\xff\xff\xff\xff\x00\x00\x00\x00'
    printf '\x03\x00\x00\x00\x40\x00\x00\x00\xff\xff\xff\xff\x00\x00\x00\x00'
    printf '\x01\x00\xc0\x7f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x00\x00\x00\x00'
    head -c $((4478 * 24)) /dev/zero
} >expected/Tray5.plt
cp expected/Tray5.plt Save/Tray5.plt
# Tray 4 carries bytes after its last record, tray 7 ends half-way.
cat expected/Tray4.plt >Save/Tray4.plt
printf 'extra bytes' >>Save/Tray4.plt
cp Save/Tray4.plt tray4-with-extra.plt
head -c 5001 expected/Tray7.plt >Save/Tray7.plt
cp Save/Tray7.plt tray7-truncated.plt

mkdir -p reference/Save
cp expected/Tray0.plt reference/Save/
"$BUILD_DIR/tests/render-frame" 0 reference expected.bmp || fail "could not render tray 0"

# Second run at another clock: what it shows and writes can only come from the files.
start_program '@2026-02-02 12:00:00'
wait_for_picture_beside_message "$WORK/expected.bmp" 30 ||
    fail "the tray on show is not tray 0 of the file"
stop_program
[ "$(cat program.log)" = "Save/Tray4.plt has bytes after its tray (11 bytes follow the tray): kept as Save/Tray4.plt.damaged; tray 4 was read from it
Save/Tray7.plt is damaged (plant 2, chromosome 17: the file ends inside green (1 of 4 bytes left)): kept as Save/Tray7.plt.damaged; tray 7 holds new random plants" ] ||
    fail "start-up did not name trays 4 and 7 once each: $(cat program.log)"

for t in 0 1 2 3 4 5 6 8 9; do
    cmp -s "Save/Tray$t.plt" "expected/Tray$t.plt" || fail "Save/Tray$t.plt was not written back"
done
cmp -s Save/Tray4.plt.damaged tray4-with-extra.plt || fail "tray 4's extra bytes were not kept"
cmp -s Save/Tray7.plt.damaged tray7-truncated.plt || fail "the truncated tray 7 was not kept"
cmp -s Save/Tray7.plt expected/Tray7.plt && fail "the truncated tray 7 was read in part"
[ "$(stat -c %s Save/Tray7.plt)" -ge 107520 ] || fail "tray 7 was not saved whole"
leftovers=$(find Save -name '*.tmp')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

# Without a Save/ directory nothing is read and nothing is written.
rm -rf Save
start_program '@2026-03-03 00:00:00'
sleep 1
stop_program
said_only_no_save_warning
[ -e Save ] && fail "a run without Save/ created it"

echo "tray files: read, shown and written back"
