#!/usr/bin/env bash
# The window beside another X client: keys held when the focus leaves and let go elsewhere
# are not held when it comes back (a tap of one of them is seen), and a tap on a plant while
# the other client has the focus enlarges it, the drawing growing to its end meanwhile.
. "$(dirname "$0")/own_screen.sh"
own_screen 2560x1440
. "$(dirname "$0")/lib.sh"
OTHER_PID=""
trap 'cleanup; [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null' EXIT

pictures="$BUILD_DIR/tests/zoom-pictures"
[ -x "$pictures" ] || fail "$pictures is missing"
seed=4242
mkdir "$WORK/Save"
"$pictures" tray-file "$seed" "$WORK/Save/Tray0.plt" || fail "no tray file"
"$pictures" enlarged "$seed" 5 3 400 450 60 "$WORK/ref-enlarged.ppm" || fail "no reference"
convert "$WORK/ref-enlarged.ppm" -sample 200% "$WORK/ref-enlarged2.png"

shot() { echo "$WORK/$1.png"; }
window_shot() { import -window root -crop 1600x1200+0+0 +repage "$(shot "$1")"; }
# says_big NAME TEXT: the message line of the window's picture, halved back, shows TEXT.
says_big() {
    window_shot "$1"
    convert "$(shot "$1")" -sample 50% "$(shot "$1")"
    says "$1" "$2"
}
wait_says() {
    local _
    for _ in $(seq 50); do
        says_big "$1" "$2" && return 0
        sleep 0.2
    done
    return 1
}

start_program
program=""
for _ in $(seq 100); do
    program=$(xdotool search --name "^Plant Breeder" 2>/dev/null | head -n1)
    [ -n "$program" ] && break
    sleep 0.1
done
[ -n "$program" ] || fail "no window titled Plant Breeder"
xev -geometry 300x300+1800+100 >/dev/null 2>&1 &
OTHER_PID=$!
other=""
for _ in $(seq 100); do
    other=$(xdotool search --name "^Event Tester" 2>/dev/null | head -n1)
    [ -n "$other" ] && break
    sleep 0.1
done
[ -n "$other" ] || fail "no other client's window"
for _ in $(seq 100); do
    window_shot start
    convert "$(shot start)" -sample 50% "$(shot start)"
    shows_text start 4 588 "Tray: 0->0" && break
    sleep 0.2
done
shows_text start 4 588 "Tray: 0->0" || fail "no first frame in the window"
xdotool windowfocus "$program"
sleep 0.3

# Shift+U held: a redo with nothing to redo.
xdotool mousemove 400 300 keydown shift keydown u
wait_says redo "Nothing to redo" || fail "Shift+U held said nothing"
# The focus leaves with both held; they are let go in the other window.
xdotool windowfocus "$other"
sleep 0.3
xdotool keyup u keyup shift
sleep 0.3
xdotool windowfocus "$program"
sleep 0.3
# A tap of U alone: an undo, with nothing to undo. A Shift still held would make it a redo,
# and a U still held would hide the tap.
xdotool key u
wait_says undo "Nothing to undo" || fail "U after the focus came back was not an undo"

# With the focus on the other client, a tap on the plant in cell (5, 3) enlarges it.
xdotool windowfocus "$other"
sleep 0.3
xdotool mousemove 890 550
sleep 0.1
xdotool click 1
xdotool mousemove 1599 1199
for _ in $(seq 50); do
    window_shot enlarged
    convert "$(shot enlarged)" -fill black -draw "rectangle 1560,1160 1599,1199" \
        "$WORK/enlarged_cut.png"
    convert "$WORK/ref-enlarged2.png" -fill black -draw "rectangle 1560,1160 1599,1199" \
        "$WORK/ref_cut.png"
    [ "$(compare -metric AE "$WORK/enlarged_cut.png" "$WORK/ref_cut.png" null: 2>&1)" = 0 ] &&
        break
    sleep 0.2
done
[ "$(compare -metric AE "$WORK/enlarged_cut.png" "$WORK/ref_cut.png" null: 2>&1)" = 0 ] ||
    fail "the tap without the focus did not enlarge the plant whole"

xdotool windowfocus "$program"
sleep 0.2
stop_program
echo "keys let go elsewhere were not held afterwards; a tap without the focus enlarged the plant"
