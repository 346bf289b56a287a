# Tray files at the end of a run: a tray that still holds what its file holds is neither
# read again nor written, whatever the others do; a changed tray is written as ever.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
mkdir Save

# A first run gives ten tray files of its own.
start_program '@2026-01-01 00:00:00'
sleep 1
stop_program quiet
mkdir before
cp -p Save/Tray*.plt before/
# Tray 3 carries bytes after its last record: not a tray file to keep as it is.
printf 'extra bytes' >>Save/Tray3.plt
cp Save/Tray3.plt tray3-with-extra.plt
for t in $(seq 0 9); do stat -c '%i %y' "Save/Tray$t.plt" >"before/Tray$t.stat"; done

# The second run, every file it opens noted: tray 1 is refilled, and tray 2's file is
# replaced from outside while the program runs.
start_as strace -f -qq -e trace=openat -o "$WORK/opened.log" "$PROGRAM"
wait_for_first_frame
hold_key 1
hold_key r
hold_key y
sleep 2
cp before/Tray6.plt Save/Tray2.plt.new
mv Save/Tray2.plt.new Save/Tray2.plt
stop_program
[ "$(cat program.log)" = "Save/Tray3.plt has bytes after its tray (11 bytes follow the tray): kept as Save/Tray3.plt.damaged; tray 3 was read from it" ] ||
    fail "start-up did not name tray 3's file once: $(cat program.log)"

untouched() {
    cmp -s "Save/Tray$1.plt" "before/Tray$1.plt" &&
        [ "$(stat -c '%i %y' "Save/Tray$1.plt")" = "$(cat "before/Tray$1.stat")" ]
}
opened_once() {
    [ "$(grep -c "\"Save/Tray$1.plt\", O_RDONLY" opened.log)" = 1 ]
}
unchanged_trays_untouched() {
    local t
    for t in 0 4 5 6 7 8 9; do untouched "$t" || return 1; done
}
unchanged_trays_read_once() {
    local t
    for t in 0 4 5 6 7 8 9; do opened_once "$t" || return 1; done
}
refilled_tray_written() {
    ! cmp -s Save/Tray1.plt before/Tray1.plt && [ "$(stat -c %s Save/Tray1.plt)" -ge 107520 ]
}
outside_change_written_over() { cmp -s Save/Tray2.plt before/Tray2.plt; }
extra_bytes_kept_aside() {
    cmp -s Save/Tray3.plt.damaged tray3-with-extra.plt && cmp -s Save/Tray3.plt before/Tray3.plt
}
no_temporaries() { [ -z "$(find Save -name '*.tmp')" ]; }

# what must hold | why it would not
while IFS='|' read -r check fault; do
    $check || fail "$fault"
done <<'CASES'
unchanged_trays_untouched|an unchanged tray's file was written again at Escape
unchanged_trays_read_once|an unchanged tray's file was opened more than once in the run
refilled_tray_written|the refilled tray 1 was not written
outside_change_written_over|tray 2's file, replaced during the run, did not get the program's tray
extra_bytes_kept_aside|tray 3's bytes after the tray were not kept aside, or the tray not written
no_temporaries|temporary files were left in Save/
CASES

echo "unchanged trays: neither read again nor written; the others written as ever"
