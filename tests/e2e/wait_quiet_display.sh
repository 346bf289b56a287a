# Waits until no window is left on the X server: a program of an earlier test that is
# still leaving its full-screen mode could otherwise hide this test's program.
for _ in $(seq 100); do
    xwininfo -root -children 2>/dev/null | grep -q "^ *0 children" && exit 0
    sleep 0.1
done
echo "note: windows still open on $DISPLAY:" >&2
xwininfo -root -children >&2
exit 0
