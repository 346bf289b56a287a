# plant-tool beside the running program: a plant pasted with I is what plant-tool code, info,
# render and sheet read from the tray file's folder while the program holds it, said in one
# line, the file itself untouched; once the history is set aside as damaged, they refuse;
# after the program has quit, the files are read as they are, without a word.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

command -v xclip >/dev/null || fail "xclip is not installed"
cd "$WORK" || exit 1
mkdir Save original
"$BUILD_DIR/tests/random-trays" 20260101 original || fail "could not make the trays"
cp original/Tray*.plt Save/

OWNER_PID=""
end_owner() {
    [ -n "$OWNER_PID" ] || return 0
    kill "$OWNER_PID" 2>/dev/null
    wait "$OWNER_PID" 2>/dev/null
    OWNER_PID=""
}
trap 'end_owner; cleanup' EXIT

# The code on the clipboard, held by xclip until it is ended.
pasted=$("$TOOL" code original/Tray1.plt --cell 0,0) || fail "plant-tool code failed"
[ "$pasted" != "$("$TOOL" code original/Tray0.plt --cell 7,5)" ] || fail "the two plants are one"
printf '%s' "$pasted" | xclip -i -quiet -selection clipboard >/dev/null 2>&1 &
OWNER_PID=$!
for _ in $(seq 50); do
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$pasted" ] && break
    sleep 0.1
done

SAYS_TRAY0="plant-tool code: Save/ is in use by plant-breeder: tray 0 is read from its history, as the screen shows it"

start_program
shot_when started line_is "Tray: 0->0" || fail "no tray view"
point 600 440
hold_key i
park_pointer
# The paste is recorded within a pass of being shown.
shows_paste() { [ "$("$TOOL" code Save/Tray0.plt --cell 7,5 2>err.txt)" = "$pasted" ]; }
for _ in $(seq 100); do
    shows_paste && break
    sleep 0.2
done
shows_paste || fail "plant-tool code does not give the pasted plant: $(cat err.txt)"
[ "$(cat err.txt)" = "$SAYS_TRAY0" ] || fail "plant-tool code said: $(cat err.txt)"
cmp -s Save/Tray0.plt original/Tray0.plt || fail "the tray file changed while the program ran"
[ "$("$TOOL" code Save/Tray0.plt --cell 6,5 2>/dev/null)" = "$("$TOOL" code original/Tray0.plt --cell 6,5)" ] ||
    fail "another cell is not the file's"

# The screen's tray 0, drawn by render, is what the program shows in its grid.
"$TOOL" render Save/Tray0.plt -o shown.png 2>err.txt || fail "render failed: $(cat err.txt)"
[ "$(cat err.txt)" = "${SAYS_TRAY0/code/render}" ] || fail "render said: $(cat err.txt)"
shot_when pasted grid_is_picture "$WORK/shown.png" || fail "the grid is not the tray render drew"
"$TOOL" info Save/Tray0.plt >info.txt 2>err.txt || fail "info failed: $(cat err.txt)"
[ "$(cat err.txt)" = "${SAYS_TRAY0/code/info}" ] || fail "info said: $(cat err.txt)"
"$TOOL" sheet Save -o sheet.png 2>err.txt || fail "sheet failed: $(cat err.txt)"
[ "$(cat err.txt)" = "plant-tool sheet: Save/ is in use by plant-breeder: the trays are read from its history, as the screen shows them" ] ||
    fail "sheet said: $(cat err.txt)"
end_owner
stop_program quiet

# No program: the file as it is, now with the paste saved, and nothing said.
[ "$("$TOOL" code Save/Tray0.plt --cell 7,5 2>err.txt)" = "$pasted" ] || fail "the paste was not saved"
[ -s err.txt ] && fail "plant-tool code said without a program: $(cat err.txt)"

# A damaged step table, met at the first breeding: the program sets the history aside and
# keeps it in memory, so plant-tool cannot tell what the screen shows, and says so.
root=$(sqlite3 Save/History.db "SELECT rootpage FROM sqlite_master WHERE name = 'step'")
perl -e 'open(F, "+<", $ARGV[0]) or exit 1; seek(F, $ARGV[1], 0); print F ("\xa5" x 12);
    close(F) or exit 1' Save/History.db $(((root - 1) * 4096)) || fail "could not damage the history"
start_program
shot_when again line_is "Tray: 0->0" || fail "no tray view in the second run"
breed_into 4 bred
for _ in $(seq 50); do
    [ -e Save/History.db ] || break
    sleep 0.2
done
[ -e Save/History.db ] && fail "the damaged history was not set aside"
"$TOOL" code Save/Tray4.plt --cell 0,0 >out.txt 2>err.txt
status=$?
[ $status = 1 ] || fail "plant-tool code without a history: status $status"
[ ! -s out.txt ] || fail "plant-tool code without a history printed $(cat out.txt)"
[ "$(cat err.txt)" = "plant-tool code: Save/ is in use by plant-breeder, and tray 4 cannot be told as it shows it: it keeps no history there; quit it first" ] ||
    fail "plant-tool code without a history said: $(cat err.txt)"
quit_program >/dev/null
echo "plant-tool beside the program: reads the trays on show, and refuses where it cannot"
