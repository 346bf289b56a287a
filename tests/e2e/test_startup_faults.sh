# Tray files met with a fault at start, with the real program: each named once on standard
# error and in turn on the message line, kept aside, and its tray's new plants recorded as
# what they are (U's message, plant-tool history); a later start, finding them gone, says
# nothing. And the mutation strength set in one run is the next run's.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

cd "$WORK" || exit 1
mkdir Save

# no_message PICTURE: nothing at all on the message row.
no_message() {
    [ "$(convert "$1" -crop 690x8+96+578 +repage -format '%[fx:maxima.r]' info:)" = "0" ]
}

# Run 1 writes the trays and raises the strength from 2 to 4.
start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
hold_key bracketright
hold_key bracketright
wait_until strength4 message_is "Mutation strength 4: each mutant carries 4 changes" "$WORK/strength4.png" ||
    fail "] did not raise the strength to 4"
stop_program quiet

# Tray 2 cut short, a folder in tray 5's place, tray 8 unreadable (root reads it anyway).
head -c 50000 Save/Tray2.plt >cut2 && cp cut2 Save/Tray2.plt
rm Save/Tray5.plt
mkdir Save/Tray5.plt
unreadable=""
if [ "$(id -u)" != 0 ]; then
    chmod 200 Save/Tray8.plt
    unreadable=1
fi

start_program
shot_when warned2 message_is \
    "Tray 2's file was damaged: kept as Save/Tray2.plt.damaged; tray 2 has new plants" ||
    fail "no word of tray 2's damaged file on the message line"
[ ! -e Save/Tray2.plt ] && cmp -s cut2 Save/Tray2.plt.damaged ||
    fail "tray 2's file was not kept aside as it was"
[ -d Save/Tray5.plt.damaged ] || fail "the folder in tray 5's place was not kept aside"
# U undoes the latest of the new trays, and says what it was.
if [ -n "$unreadable" ]; then
    hold_key u
    shot_when undone8 message_is \
        "Undid the new plants for the unreadable file of tray 8 (2 steps left)" ||
        fail "U did not name tray 8's unreadable file"
fi
hold_key u
wait_until undone5 message_is "Undid the new plants for the damaged file of tray 5 (1 step left)" "$WORK/undone5.png" ||
    fail "U did not name tray 5's damaged file"
# Once U's message has gone, the warnings still to come follow in turn.
shot_when warned5 message_is \
    "Tray 5's file was not a file: kept as Save/Tray5.plt.damaged; tray 5 has new plants" ||
    fail "no word of the folder in tray 5's place on the message line"
# The strength this run starts with is the one the last run set.
hold_key bracketright
wait_until strength5 message_is "Mutation strength 5: each mutant carries 5 changes" "$WORK/strength5.png" ||
    fail "the strength was not 4 at the start of the next run"
stop_program

said() { grep -c -F "$1" "$WORK/program.log"; }
[ "$(said 'Save/Tray2.plt is damaged (')" = 1 ] &&
    [ "$(said '): kept as Save/Tray2.plt.damaged; tray 2 holds new random plants')" = 1 ] ||
    fail "standard error did not name tray 2's file once: $(cat "$WORK/program.log")"
[ "$(said 'Save/Tray5.plt is not a file (a folder is in its place): kept as Save/Tray5.plt.damaged; tray 5 holds new random plants')" = 1 ] ||
    fail "standard error did not name tray 5's file once: $(cat "$WORK/program.log")"
lines=2
if [ -n "$unreadable" ]; then
    [ "$(said 'Save/Tray8.plt cannot be read (Permission denied): tray 8 holds new random plants')" = 1 ] ||
        fail "standard error did not name tray 8's file once: $(cat "$WORK/program.log")"
    lines=3
fi
[ "$(wc -l <"$WORK/program.log")" = "$lines" ] ||
    fail "standard error said more: $(cat "$WORK/program.log")"
[ -f Save/Tray2.plt ] && [ -f Save/Tray5.plt ] || fail "the trays were not written at the end"
ls Save | grep -q 'damaged\.1' && fail "a file was kept aside twice"

"$TOOL" history Save >history.txt || fail "plant-tool history failed"
grep -q '  damaged    tray 2  all cells$' history.txt &&
    grep -q '  damaged    tray 5  all cells  undone$' history.txt ||
    fail "plant-tool history did not list the damaged files' trays: $(cat history.txt)"
if [ -n "$unreadable" ]; then
    grep -q '  unread     tray 8  all cells  undone$' history.txt ||
        fail "plant-tool history did not list tray 8's unread file: $(cat history.txt)"
fi
grep -q '  randomise  tray [258]  all cells$' history.txt &&
    fail "a file's fault was listed as a refill: $(cat history.txt)"
echo "each faulty file was named once on screen and on standard error, kept aside, and recorded as itself"

# Run 3: the files are as the last run wrote them; nothing to say.
start_program
shot_when again line_is "Tray: 0->0" || fail "no tray view"
sleep 1
screenshot "$WORK/quiet.png"
no_message "$WORK/quiet.png" || fail "a message at the start of a run with sound files"
stop_program quiet
echo "the next run found sound files and said nothing; the strength came back from the last run"
