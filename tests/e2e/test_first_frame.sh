# The real program with the clock fixed: the first frame is tray 0 grown from that
# second's seed, with the status lines, and Escape ends the run with status 0.
. "$(dirname "$0")/lib.sh"

START='@2026-01-01 00:00:00'
SEED=$(date -u -d '2026-01-01 00:00:00' +%s)

mkdir "$WORK/Save"
"$BUILD_DIR/tests/render-frame" "$SEED" "$WORK" "$WORK/expected.bmp" ||
    fail "could not render the expected frame"

start_program "$START"
wait_for_picture "$WORK/expected.bmp" 30 || fail "the first frame is not tray 0 of seed $SEED"

hold_key Escape
wait_for_exit 20
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
echo "first frame matches; Escape ended the run with status 0"

# With a title picture the program waits on it until a key is pressed, and then goes on
# to the same first frame.
cp "$BUILD_DIR/Title.tga" "$WORK/" 2>/dev/null || "$BUILD_DIR/make-title" "$WORK/Title.tga" ||
    fail "no title picture"
start_program "$START"
wait_until title_up lit "$WORK/title_up.png" || fail "no title picture came"
park_pointer
screenshot "$WORK/title1.png"
sleep 2
screenshot "$WORK/title2.png"
[ "$(differing_pixels "$WORK/title1.png" "$WORK/title2.png")" = "0" ] ||
    fail "the title picture did not stay on the screen"
[ "$(differing_pixels "$WORK/title1.png" "$WORK/expected.bmp")" = "0" ] &&
    fail "the first frame came without a key on the title"
[ "$(convert "$WORK/title1.png" -format '%[fx:maxima.r]' info:)" != "0" ] ||
    fail "the title picture is black"
hold_key a
wait_for_picture "$WORK/expected.bmp" 30 || fail "no first frame after the key on the title"
hold_key Escape
wait_for_exit 20 || fail "exit status $? after Escape"
echo "the title picture waited for a key"
