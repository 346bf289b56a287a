#!/usr/bin/env bash
# The desktop clipboard with real input and xclip: K puts the code plant-tool prints on
# CLIPBOARD and PRIMARY; I pastes a plant code into a cell as a paste U takes back; a damaged
# code, a text that is no code, no owner at all, an owner that never answers and one that
# answers after a click enlarged the cell leave the tray as it was and say why, while the
# frames go on. The saved tray is checked at the end.
. "$(dirname "$0")/lib.sh"

TOOL="$BUILD_DIR/plant-tool"
command -v xclip >/dev/null || fail "xclip is not installed"
cd "$WORK" || exit 1
mkdir Save original
"$BUILD_DIR/tests/random-trays" 20260101 original || fail "could not make the trays"
cp original/Tray0.plt Save/Tray0.plt

# The cells the test works with.
COPIED=(250 170)  # cell 3,2
PASTED=(600 440)  # cell 7,5
REFUSED=(120 120) # cell 1,1

# cell_of NAME C R: the pixels of one cell of a screenshot, into NAME-cell.png.
cell_of() { convert "$WORK/$1.png" -crop "80x80+$(($2 * 80))+$(($3 * 80))" +repage "$WORK/$1-cell.png"; }
# same_cell A B C R: two screenshots agree in that cell.
same_cell() {
    cell_of "$1" "$3" "$4"
    cell_of "$2" "$3" "$4"
    [ "$(compare -metric AE "$WORK/$1-cell.png" "$WORK/$2-cell.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]
}
differs_in_cell() { ! same_cell "$@"; }

# The clipboard as another program reads it; empty when nobody holds it.
clipboard() { timeout 5 xclip -o -selection "${1:-clipboard}" 2>/dev/null; }
# own_clipboard TEXT [XCLIP OPTIONS]: xclip holds CLIPBOARD with TEXT, in the foreground as
# OWNER_PID, until it is ended.
OWNER_PID=""
own_clipboard() {
    local text=$1
    shift
    printf '%s' "$text" | xclip -i -quiet -selection clipboard "$@" >/dev/null 2>&1 &
    OWNER_PID=$!
    local _
    for _ in $(seq 50); do
        [ "$(clipboard)" = "$text" ] && return 0
        sleep 0.1
    done
    fail "xclip did not take the clipboard"
}
end_owner() {
    [ -n "$OWNER_PID" ] || return 0
    kill -CONT "$OWNER_PID" 2>/dev/null
    kill "$OWNER_PID" 2>/dev/null
    wait "$OWNER_PID" 2>/dev/null
    OWNER_PID=""
}
trap 'end_owner; cleanup' EXIT

start_program
wait_for_first_frame started

# K: the code of the plant under the pointer, on both selections.
point "${COPIED[@]}"
hold_key k
wait_until copied says copied "Plant code copied" || fail "no message after K"
expected=$("$TOOL" code original/Tray0.plt --cell 3,2) || fail "plant-tool code failed"
[ "$(clipboard)" = "$expected" ] || fail "CLIPBOARD is not the code plant-tool prints"
[ "$(clipboard primary)" = "$expected" ] || fail "PRIMARY is not the code plant-tool prints"
targets=$(timeout 5 xclip -o -selection clipboard -target TARGETS | sort | tr '\n' ' ')
[ "$targets" = "STRING TARGETS TEXT TIMESTAMP UTF8_STRING " ] || fail "the targets offered: $targets"
for target in STRING TEXT; do
    [ "$(timeout 5 xclip -o -selection clipboard -target $target)" = "$expected" ] ||
        fail "the code as $target is not the code"
done

# I: another tray's plant, from another program, into cell 7,5; U takes it back, Shift+U
# brings it again.
pasted=$("$TOOL" code original/Tray1.plt --cell 0,0) || fail "plant-tool code failed"
[ "$pasted" != "$("$TOOL" code original/Tray0.plt --cell 7,5)" ] || fail "the two plants are one"
own_clipboard "$pasted"
park_pointer
screenshot before.png
point "${PASTED[@]}"
hold_key i
park_pointer
wait_until pasted differs_in_cell pasted before 7 5 || fail "I did not change the cell"
hold_key u
park_pointer
wait_until undone same_cell undone before 7 5 || fail "U did not take the paste back"
xdotool keydown shift
hold_key u
xdotool keyup shift
park_pointer
wait_until redone same_cell redone pasted 7 5 || fail "Shift+U did not bring the paste back"

# A code with one character changed, offered as STRING only: refused, and the message line
# says where.
mid=$((${#pasted} / 2))
swap=A
[ "${pasted:$mid:1}" = A ] && swap=B
end_owner
own_clipboard "${pasted:0:$mid}$swap${pasted:$((mid + 1))}" -target STRING
point "${REFUSED[@]}"
hold_key i
wait_until damaged says damaged "The plant code is damaged at character" ||
    fail "no damage message for a damaged code"

# A text that is no plant code.
end_owner
own_clipboard "hello, world"
hold_key i
wait_until nocode says nocode "The clipboard holds no plant code" || fail "no message for text"

# Nobody holds the clipboard: refused, and the frames go on.
end_owner
[ -z "$(clipboard)" ] || fail "the clipboard still has an owner"
hold_key i
wait_until empty says empty "The clipboard holds no plant code" || fail "no message without owner"
hold_key 5
wait_until digit shows_text digit 4 588 "Tray: 0->5" || fail "no frame after I without owner"

# An owner that never answers: the frames go on meanwhile, and after its patience the
# message line says so.
own_clipboard "silent"
kill -STOP "$OWNER_PID"
hold_key i
hold_key 6
wait_until waiting shows_text waiting 4 588 "Tray: 0->6" || fail "no frame while the owner is silent"
says waiting "The clipboard did not answer" && fail "the frames stopped while the owner was silent"
wait_until silent says silent "The clipboard did not answer: nothing pasted" ||
    fail "no message for an owner that never answers"
end_owner

# An answer that comes after a click enlarged the cell lands nowhere: the enlarged view shows
# the cell's own plant all along, and the cell is as it was back in the tray view.
own_clipboard "$("$TOOL" code original/Tray2.plt --cell 0,0)"
kill -STOP "$OWNER_PID"
park_pointer
screenshot unviewed.png
point "${REFUSED[@]}"
hold_key i
click "${REFUSED[@]}"
kill -CONT "$OWNER_PID"
wait_until viewchanged says viewchanged "Another view came on show: nothing pasted" ||
    fail "no message for an answer after the view changed"
click "${REFUSED[@]}" 3
park_pointer
wait_until viewback same_cell viewback unviewed 1 1 || fail "the paste landed behind the enlarged view"
end_owner

stop_program quiet

# The saved tray: cell 7,5 holds the pasted plant, every other cell is the file's own.
[ "$("$TOOL" code Save/Tray0.plt --cell 7,5)" = "$pasted" ] || fail "cell 7,5 was not saved pasted"
for r in $(seq 0 6); do
    for c in $(seq 0 9); do
        [ "$c,$r" = 7,5 ] && continue
        [ "$("$TOOL" code Save/Tray0.plt --cell "$c,$r")" = "$("$TOOL" code original/Tray0.plt --cell "$c,$r")" ] ||
            fail "cell $c,$r changed"
    done
done
"$TOOL" history Save | grep -Eq "paste +tray 0 +cell 7,5" || fail "no paste step in the history"
echo "the clipboard: K copies the code, I pastes it (U undoes), and refusals leave the tray alone"
