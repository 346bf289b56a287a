# Odd things in Save/: a FIFO as tray 0 and a 1 GiB sparse file as tray 4. Start-up is not
# held up and reads neither, names both once and keeps them aside, Escape quits with status
# 0, and sound trays take their names.
. "$(dirname "$0")/lib.sh"

START='@2026-01-01 00:00:00'
SEED=$(date -u -d '2026-01-01 00:00:00' +%s)

odd_save_folder() {
    mkdir "$1/Save"
    mkfifo "$1/Save/Tray0.plt"
    truncate -s 1G "$1/Save/Tray4.plt"
}

# Neither file holds a tray, so the first frame is tray 0 as the clock's seed grows it.
mkdir "$WORK/reference"
odd_save_folder "$WORK/reference"
timeout 60 "$BUILD_DIR/tests/render-frame" "$SEED" "$WORK/reference" "$WORK/expected.bmp" ||
    fail "could not render the expected frame"

odd_save_folder "$WORK"
start_program "$START"
wait_for_picture_beside_message "$WORK/expected.bmp" 30 ||
    fail "the first frame did not come (start-up blocked?)"
# The 1 GiB file was never read whole: the program's peak memory stays far below it.
peak_kib=$(awk '/^VmHWM:/ {print $2}' "/proc/$APP_PID/status")
[ "${peak_kib:-0}" -lt $((256 * 1024)) ] || fail "peak memory ${peak_kib} KiB: the huge file was read"

hold_key Escape
wait_for_exit 20
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
[ "$(cat "$WORK/program.log")" = "Save/Tray0.plt is not a file (a FIFO is in its place): kept as Save/Tray0.plt.damaged; tray 0 holds new random plants
Save/Tray4.plt is too large (the file is 1073741824 bytes long, longer than any tray file can be (67108864 bytes)): kept as Save/Tray4.plt.damaged; tray 4 holds new random plants" ] ||
    fail "start-up did not name the two files once each: $(cat "$WORK/program.log")"

cd "$WORK" || exit 1
[ -p Save/Tray0.plt.damaged ] || fail "the FIFO was not kept aside as Save/Tray0.plt.damaged"
[ "$(stat -c %s Save/Tray4.plt.damaged 2>/dev/null)" = $((1 << 30)) ] ||
    fail "the huge file was not kept aside whole as Save/Tray4.plt.damaged"
for t in $(seq 0 9); do
    "$BUILD_DIR/plant-tool" info "Save/Tray$t.plt" >/dev/null ||
        fail "Save/Tray$t.plt is not a sound tray file"
done
echo "odd save files: start-up not held up, FIFO and huge file kept aside, trays written"
