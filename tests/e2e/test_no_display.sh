# Without a display the library cannot start: the user reads why, the exit status is -1,
# and no tray file is read, created or changed.
. "$(dirname "$0")/lib.sh"

mkdir "$WORK/Save"
printf 'not a tray' >"$WORK/Save/Tray3.plt"
(cd "$WORK" && env -u DISPLAY "$PROGRAM" >stdout.txt 2>stderr.txt)
status=$?
[ "$status" -eq 255 ] || fail "exit status $status, not -1"
grep -qx "Couldn't set graphics mode to 800x600" "$WORK/stderr.txt" ||
    fail "no message on standard error: $(cat "$WORK/stderr.txt")"
[ "$(ls "$WORK/Save")" = "Tray3.plt" ] || fail "Save/ changed: $(ls "$WORK/Save")"
[ "$(cat "$WORK/Save/Tray3.plt")" = "not a tray" ] || fail "Save/Tray3.plt changed"
echo "no display: message, status -1, no tray file touched"
