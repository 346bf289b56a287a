# Two copies in one folder: the second says that Save/ is in use, ends with status 1 and
# touches nothing, while the first goes on; a killed copy leaves no lock behind.
. "$(dirname "$0")/lib.sh"

START='@2026-01-01 00:00:00'
SEED=$(date -u -d '2026-01-01 00:00:00' +%s)
MESSAGE="Save/ is in use by another copy of plant-breeder"

cd "$WORK" || exit 1
mkdir Save
"$BUILD_DIR/tests/render-frame" "$SEED" "$WORK" "$WORK/expected.bmp" ||
    fail "could not render the expected frame"
start_program "$START"
wait_for_picture "$WORK/expected.bmp" 30 || fail "the first copy showed no first frame"
FIRST_PID=$APP_PID

# Every name, size, mode and time stamp in Save/, and the folder's own.
snapshot() { (cd "$WORK" && find Save -printf '%p %s %m %T@ %C@\n' | sort); }
before=$(snapshot)

# second_copy PATH: starts a second copy with that search path; SECOND_PID is its id.
second_copy() {
    (cd "$WORK" && PATH="$1" exec "$PROGRAM" >second.log 2>&1) &
    SECOND_PID=$!
}

# wait_second SECONDS: the second copy's exit status; fails when it is still running.
wait_second() {
    local _
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$SECOND_PID" 2>/dev/null || { wait "$SECOND_PID"; return $?; }
        sleep 0.1
    done
    kill "$SECOND_PID"
    fail "the second copy did not end within $1 s"
}

# Where the library finds no message program, the message goes to its standard output.
second_copy /nonexistent
wait_second 10
status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with status $status, not 1"
grep -qxF "$MESSAGE" second.log || fail "the second copy said: $(cat second.log)"

# On X the library shows the message in a small window of its own with an OK button.
second_copy "$PATH"
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the second copy showed no message window"
pgrep -P "$SECOND_PID" -a | grep -qF "$MESSAGE" || fail "the message window does not say '$MESSAGE'"
kill -0 "$SECOND_PID" 2>/dev/null || fail "the second copy did not wait for the message to be read"
xdotool key --window "$window" Return
wait_second 10
status=$?
[ "$status" -eq 1 ] || fail "after the message the second copy ended with status $status, not 1"

[ "$(snapshot)" = "$before" ] || fail "the second copy touched Save/: $(diff <(echo "$before") <(snapshot))"
kill -0 "$FIRST_PID" 2>/dev/null || fail "the first copy did not survive the second"
wait_for_picture "$WORK/expected.bmp" 10 || fail "the first copy no longer shows its tray"
hold_key Escape
wait_for_exit 20
status=$?
[ "$status" -eq 0 ] || fail "the first copy ended with status $status"
[ -f Save/Tray9.plt ] || fail "the first copy did not save its trays"

# A copy killed outright holds nothing: the next one starts as if it had never run.
start_program "$START"
wait_for_first_frame
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
start_program "$START"
wait_for_first_frame
kill -0 "$APP_PID" 2>/dev/null || fail "after a killed copy the next one did not start: $(cat program.log)"
hold_key Escape
wait_for_exit 20
status=$?
[ "$status" -eq 0 ] || fail "the copy after a killed one ended with status $status"
echo "two copies: the second said so, ended with status 1 and touched nothing"
