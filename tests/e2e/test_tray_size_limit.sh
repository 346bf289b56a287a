# A tray file of 36 MB (one plant whose trunk lists itself nine million times): C over that
# plant and V over another cell would make a tray of 72 MB, more than a tray file may be;
# the paste is refused on the message line, B of that plant is refused too, and Escape
# leaves the file byte for byte as it was, with status 0 and nothing said.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
mkdir Save
"$BUILD_DIR/tests/odd-tray" Save/Tray0.plt self-trunk 9000000 0.01 || fail "could not make the tray"
cp Save/Tray0.plt before.plt

start_program
wait_for_first_frame
point 40 40
hold_key c
point 120 40
hold_key v
wait_until pasted says pasted "Tray 0 would outgrow its file's 64 MiB: nothing pasted" ||
    fail "V did not say the tray would outgrow its file"
echo "V of the long plant into another cell: refused on the message line"

# Both parents the long plant, cell 0,0; the children go into tray 0 itself.
point 40 40
hold_key z
hold_key x
hold_key b
hold_key y
wait_until bred says bred "These parents could outgrow tray 0's 64 MiB file: not bred" ||
    fail "B did not say the tray could outgrow its file"
echo "B of the long plant: refused on the message line"

stop_program quiet
cmp -s Save/Tray0.plt before.plt || fail "Tray0.plt changed: $(stat -c %s Save/Tray0.plt) bytes"
echo "Escape left the 36 MB tray file as it was"
