#!/usr/bin/env bash
# The help screen of the real program: H, F1 and ? show it over the tray view, and any key
# or the right button brings back exactly the frame it covered; in the enlarged view it
# lists the enlarged view's actions; Escape from it still saves and quits.
. "$(dirname "$0")/lib.sh"

shot() { echo "$WORK/$1.png"; }
# Far from the tray view: the help screen covers the whole grid.
covers_tray() { [ "$(differing_pixels "$(shot tray)" "$1")" -gt 10000 ]; }
# The help screen is up: its heading starts with "Help: " as the first one shown did.
help_shown() { [ "$(differing_in 48x8+16+12 "$1" "$(shot help-h)")" = 0 ]; }
# text_rows PICTURE: one digit a row of the help's table, 1 where its key column holds text.
text_rows() {
    local row rows=""
    for row in $(seq 0 19); do
        if [ "$(convert "$1" -crop 184x8+16+$((36 + 12 * row)) +repage \
            -format '%[fx:maxima.r]' info:)" = 0 ]; then rows+=0; else rows+=1; fi
    done
    echo "$rows"
}
# back_with NAME INPUT...: the help is shown, the input given, and the frame is as before.
back_with() {
    local name=$1 before=$2
    shift 2
    wait_until "$name" help_shown "$(shot "$name")" || fail "no help screen before $name"
    "$@"
    wait_for_picture "$before" 5 || fail "$name did not bring back the frame the help covered"
}

mkdir "$WORK/Save"
start_program
shot_when tray frame_up || fail "no tray view"

hold_key h
wait_until help-h covers_tray "$(shot help-h)" || fail "H did not show the help screen"
park_pointer
screenshot "$(shot help-h)"
hold_key b
wait_for_picture "$(shot tray)" 5 || fail "B did not bring back the tray view as it was"
echo "H showed the help and B brought back the identical tray view, with no breed prompt"

hold_key F1
back_with f1 "$(shot tray)" click 400 300 3
echo "F1 showed the help and the right button brought back the identical tray view"

hold_key question
back_with question "$(shot tray)" hold_key space
echo "? showed the help and Space brought back the identical tray view"

# The enlarged view's own help: a heading of its own and its six rows (drag, right button,
# F, the wheel, E, A), then the four that every view shares.
click 280 200 1
shot_when enlarged covers_tray || fail "no enlarged view"
hold_key h
wait_until help-enlarged help_shown "$(shot help-enlarged)" || fail "no help in the enlarged view"
park_pointer
screenshot "$(shot help-enlarged)"
[ "$(text_rows "$(shot help-enlarged)")" = 11111101111000000000 ] ||
    fail "the enlarged view's help lists rows $(text_rows "$(shot help-enlarged)")"
[ "$(differing_in 300x8+16+12 "$(shot help-h)" "$(shot help-enlarged)")" != 0 ] ||
    fail "the enlarged view's help has the tray view's heading"
[ "$(text_rows "$(shot help-h)")" != "$(text_rows "$(shot help-enlarged)")" ] ||
    fail "the enlarged view's help lists the tray view's rows"
click 400 300 3
wait_for_picture "$(shot enlarged)" 5 || fail "the right button did not bring back the plant"
echo "H in the enlarged view listed its own three actions, and the plant came back as it was"

# Escape under the help screen still saves every tray and ends the run.
click 400 300 3
sleep 0.5
hold_key h
wait_until help-escape help_shown "$(shot help-escape)" || fail "no help before Escape"
stop_program quiet
for t in 0 1 2 3 4 5 6 7 8 9; do
    [ -s "$WORK/Save/Tray$t.plt" ] || fail "Escape from the help screen did not save tray $t"
done
echo "Escape from the help screen saved the ten trays and ended the run"
