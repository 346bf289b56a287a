# Save/Tray4.plt a link into a folder of shared trays, and litter a killed run left: the start
# clears the program's own temporary files from Save/ and nothing else; put while the program
# runs is refused though the link leads elsewhere; a breeding into tray 4 is written at Escape
# into the file the link leads to, beside itself, and the link stays a link.
. "$(dirname "$0")/lib.sh"

TOOL="$BUILD_DIR/plant-tool"
cd "$WORK" || exit 1
mkdir Save shared original
"$BUILD_DIR/tests/random-trays" 20260101 original || fail "could not make the trays"
cp original/Tray4.plt shared/Tray4.plt
ln -s ../shared/Tray4.plt Save/Tray4.plt
for name in Tray4.plt.tmp-Ab12Cd Tray7.plt.tmp-000000 Tray2.plt.tmp; do
    printf 'half' >"Save/$name"
done
for name in notes.txt.tmp-Ab12Cd Tray4.plt.tmp-mine Tray4.plt.old; do
    printf 'mine' >"Save/$name"
done

start_program
wait_for_first_frame
for name in Tray4.plt.tmp-Ab12Cd Tray7.plt.tmp-000000 Tray2.plt.tmp; do
    [ -e "Save/$name" ] && fail "Save/$name was left at the start"
done
for name in notes.txt.tmp-Ab12Cd Tray4.plt.tmp-mine Tray4.plt.old; do
    [ "$(cat "Save/$name")" = mine ] || fail "Save/$name was touched"
done
echo "the start cleared the temporary files of the tray files, and only those"

CODE=$("$TOOL" code original/Tray0.plt --cell 2,1) || fail "plant-tool code failed"
"$TOOL" put Save/Tray4.plt --cell 5,3 "$CODE" >out.txt 2>err.txt
status=$?
[ $status -eq 1 ] || fail "put through the link while the program runs: status $status"
grep -q "Save/ is in use by plant-breeder" err.txt || fail "put said: $(cat err.txt)"
cmp -s shared/Tray4.plt original/Tray4.plt || fail "put changed the file the link leads to"
echo "put through the link while the program runs: refused, nothing written"

# Tray 4 bred from two plants of tray 0: it comes on show, and is written at Escape.
hold_key 4
point 40 40
hold_key z
point 120 40
hold_key x
hold_key b
hold_key y
sleep 1
stop_program quiet
[ -L Save/Tray4.plt ] || fail "Save/Tray4.plt is no longer a link"
[ "$(readlink Save/Tray4.plt)" = ../shared/Tray4.plt ] || fail "the link leads elsewhere now"
cmp -s shared/Tray4.plt original/Tray4.plt && fail "the breeding did not reach the linked file"
[ "$("$TOOL" code Save/Tray4.plt --cell 0,0)" = "$("$TOOL" code Save/Tray0.plt --cell 0,0)" ] ||
    fail "the linked file does not hold parent 1 at its cell"
[ "$(ls shared)" = Tray4.plt ] || fail "left beside the linked file: $(ls shared)"
echo "the breeding went into the file the link leads to, and the link stayed"
