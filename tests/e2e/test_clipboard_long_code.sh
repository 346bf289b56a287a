# A plant code of 47 MB, longer than any the clipboard once took: K offers it and another
# program (xclip) reads it whole, well within a transfer's time; xclip offers it back and I
# pastes it into another cell, which the saved tray then holds.
. "$(dirname "$0")/lib.sh"

TOOL="$BUILD_DIR/plant-tool"
command -v xclip >/dev/null || fail "xclip is not installed"
cd "$WORK" || exit 1
mkdir Save
# Two copies of the plant (28 MB each) still fit a tray file.
"$BUILD_DIR/tests/odd-tray" Save/Tray0.plt long-code 7000000 0.01 || fail "could not make the tray"
"$TOOL" code Save/Tray0.plt --cell 0,0 >code.txt || fail "plant-tool code failed"
[ "$(stat -c %s code.txt)" -gt $((40 * 1024 * 1024)) ] || fail "the code is only $(stat -c %s code.txt) bytes"

OWNER_PID=""
end_owner() {
    [ -n "$OWNER_PID" ] || return 0
    kill "$OWNER_PID" 2>/dev/null
    wait "$OWNER_PID" 2>/dev/null
    OWNER_PID=""
}
trap 'end_owner; cleanup' EXIT

start_program
wait_until started shows_text started 4 578 "ESC = Quit" || fail "the tray view did not come"

point 40 40
hold_key k
wait_until copied says copied "Plant code copied" || fail "no message after K"
timeout 20 xclip -o -selection clipboard >offered.txt || fail "xclip could not read the code"
# The code as K offers it ends without the line break plant-tool prints.
printf '\n' >>offered.txt
cmp -s offered.txt code.txt || fail "K offered $(stat -c %s offered.txt) bytes, not the code"
echo "K offered the whole code of $(stat -c %s code.txt) bytes to another program"

xclip -i -quiet -selection clipboard code.txt >/dev/null 2>&1 &
OWNER_PID=$!
sleep 1
point 120 40
hold_key i
wait_until pasted says pasted "Pasted a plant code into tray 0 (1,0)" || fail "I did not paste the code"
end_owner
stop_program quiet
"$TOOL" code Save/Tray0.plt --cell 1,0 | cmp -s - code.txt || fail "cell 1,0 does not hold the plant"
echo "I pasted it back from another program, and the saved tray holds it"
