# The real program with the clock fixed: the first frame is tray 0 grown from that
# second's seed, with the status lines, and Escape ends the run with status 0.
. "$(dirname "$0")/lib.sh"

START='@2026-01-01 00:00:00'
SEED=$(date -u -d '2026-01-01 00:00:00' +%s)

mkdir "$WORK/Save"
"$BUILD_DIR/tests/render-frame" "$SEED" "$WORK" "$WORK/expected.bmp" ||
    fail "could not render the expected frame"

start_program "$START"
wait_for_picture "$WORK/expected.bmp" 30 || {
    cp "$WORK/screen.png" /tmp/first_frame_screen.png 2>/dev/null
    fail "the first frame is not tray 0 of seed $SEED (screen kept in /tmp/first_frame_screen.png)"
}

hold_key Escape
wait_for_exit 20
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
echo "first frame matches; Escape ended the run with status 0"
