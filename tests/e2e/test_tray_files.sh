#!/usr/bin/env bash
# Tray files with the real program: trays read at start-up, tray 0 shown from its file,
# every tray written back byte for byte, damaged files kept aside.
# Usage: test_tray_files.sh PROGRAM BUILD_DIR (DISPLAY set to an 800x600x24 X server).
set -u
program=$(realpath "$1")
render=$(realpath "$2")/tests/render-tray
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Keys are held long enough for the program's input thread to see them.
press_escape() {
    xdotool keydown Escape
    sleep 0.15
    xdotool keyup Escape
}

# Starts the program in $work at a fixed clock, so its random trays are known to differ
# between runs started at different times.
start_program() {
    (cd "$work" && exec faketime -f "$1" "$program" 2>"$work/stderr.txt") &
    pid=$!
}

# Escape until the program has ended; its status must be 0.
stop_program() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        press_escape
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end on Escape"
    wait "$pid"
    local status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ -s "$work/stderr.txt" ] && fail "unexpected message: $(cat "$work/stderr.txt")"
    return 0
}

# Waits until the grid area on screen equals expected.bmp's; the pointer is kept in the
# bottom-right corner, outside the grid (moved there twice, so the program sees it move).
wait_for_grid() {
    convert "$work/expected.bmp" -crop 800x560+0+0 +repage "$work/expected-grid.png"
    local differing=""
    for _ in $(seq 60); do
        xdotool mousemove 700 580
        sleep 0.05
        xdotool mousemove 799 599
        sleep 0.25
        import -window root "$work/shot.png" 2>/dev/null || continue
        convert "$work/shot.png" -crop 800x560+0+0 +repage "$work/shot-grid.png"
        differing=$(compare -metric AE "$work/shot-grid.png" "$work/expected-grid.png" \
            null: 2>&1)
        [ "$differing" = "0" ] && return 0
    done
    fail "the tray on show is not tray 0 of the file ($differing pixels differ)"
}

cd "$work" || exit 1
mkdir Save

# First run: an empty Save/ gets ten tray files.
start_program '@2026-01-01 00:00:00'
sleep 1
stop_program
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

"$render" expected/Tray0.plt expected.bmp || fail "render-tray could not draw tray 0"

# Second run at another clock: what it shows and writes can only come from the files.
start_program '@2026-02-02 12:00:00'
wait_for_grid
stop_program

for t in 0 1 2 3 4 5 6 8 9; do
    cmp -s "Save/Tray$t.plt" "expected/Tray$t.plt" || fail "Save/Tray$t.plt was not written back"
done
cmp -s Save/Tray4.plt.damaged tray4-with-extra.plt || fail "tray 4's extra bytes were not kept"
cmp -s Save/Tray7.plt.damaged tray7-truncated.plt || fail "the truncated tray 7 was not kept"
cmp -s Save/Tray7.plt expected/Tray7.plt && fail "the truncated tray 7 was read in part"
"$render" Save/Tray7.plt tray7.bmp 2>/dev/null || fail "tray 7 was not saved whole"
leftovers=$(find Save -name '*.tmp')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

# Without a Save/ directory nothing is read and nothing is written.
rm -rf Save
start_program '@2026-03-03 00:00:00'
sleep 1
stop_program
[ -e Save ] && fail "a run without Save/ created it"

echo "tray files: read, shown and written back"
