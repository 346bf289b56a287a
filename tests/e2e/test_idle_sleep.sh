# The frame loop asleep once idle misses nothing: keys tapped with no hold, a pointer moved
# and a button held or tapped while it sleeps are each acted on, another program reads the
# clipboard from it, a message still fades and goes by itself, and a tapped Escape saves.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

command -v xclip >/dev/null || fail "xclip is not installed"
cd "$WORK" || exit 1
mkdir Save original
"$BUILD_DIR/tests/random-trays" 20260101 original || fail "could not make the trays"
cp original/Tray0.plt Save/Tray0.plt

# Whether the frame loop's thread (the program's first) waits in poll(), as only the idle
# sleep does for long, and not in the short rests of its frame wait: "yes", "no", or
# "unknown" where this system does not say what a thread waits in.
waits_in_poll() {
    local wchan syscall
    wchan=$(cat "/proc/$APP_PID/wchan" 2>/dev/null)
    if [ -n "$wchan" ] && [ "$wchan" != 0 ]; then
        [ "$wchan" = do_sys_poll ] && echo yes || echo no
        return
    fi
    # 271 is ppoll on x86-64.
    syscall=$(cut -d' ' -f1 "/proc/$APP_PID/syscall" 2>/dev/null)
    if [ "$(uname -m)" = x86_64 ] && [ -n "$syscall" ] && [ "$syscall" != running ]; then
        [ "$syscall" = 271 ] && echo yes || echo no
        return
    fi
    echo unknown
}

# wait_asleep WHEN: until the loop has slept through five looks in a row; where the system
# cannot tell, a while longer than the loop waits before it sleeps.
wait_asleep() {
    local tries looks state
    for tries in $(seq 100); do
        looks=0
        while [ $looks -lt 5 ]; do
            state=$(waits_in_poll)
            [ "$state" = unknown ] && { sleep 1.5; return 0; }
            [ "$state" = yes ] || break
            looks=$((looks + 1))
            sleep 0.1
        done
        [ $looks -eq 5 ] && return 0
        sleep 0.1
    done
    fail "$1: the program did not go to sleep"
}

# The brightest red on the message row of a screenshot, from 0 (nothing) to 1 (white).
message_brightness() {
    convert "$1" -crop 690x8+96+578 +repage -format '%[fx:maxima.r]' info:
}

# fades_and_goes: screenshots without moving the pointer, which would wake the loop, until
# the message row is empty; true when one of them caught the message between white and
# black. Fails when the message is still there after ten seconds.
fades_and_goes() {
    local _ level grey=1
    for _ in $(seq 200); do
        screenshot "$WORK/fading.png"
        level=$(message_brightness "$WORK/fading.png")
        [ "$level" = 0 ] && return $grey
        awk -v l="$level" 'BEGIN { exit !(l > 0 && l < 1) }' && grey=0
        sleep 0.05
    done
    fail "the message did not go while the program slept"
}

start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"

# Two taps, each into a sleeping loop.
wait_asleep "at the start"
xdotool key 5
shot_when destination line_is "Tray: 0->5" || fail "a tapped 5 into a sleeping loop chose nothing"
wait_asleep "after 5"
xdotool key 0
shot_when back line_is "Tray: 0->0" || fail "a tapped 0 into a sleeping loop chose nothing"

# The pointer moved onto cell 3,2 while asleep, then K tapped: that plant's code, which
# another program reads while the loop sleeps again.
wait_asleep "after 0"
xdotool mousemove 250 170
wait_asleep "after the pointer moved"
xdotool key k
wait_until copied says copied "Plant code copied" || fail "a tapped K said nothing"
expected=$("$TOOL" code original/Tray0.plt --cell 3,2) || fail "plant-tool code failed"
wait_asleep "after K"
[ "$(timeout 5 xclip -o -selection clipboard)" = "$expected" ] ||
    fail "CLIPBOARD read from the sleeping program is not the code of the cell under the pointer"
[ "$(timeout 5 xclip -o -selection primary)" = "$expected" ] ||
    fail "PRIMARY read from the sleeping program is not the code"
echo "taps, a pointer move and the clipboard were each served by the sleeping loop"

# The message fades in steps and goes, the loop waking for each step by itself. A busy
# machine may let the screenshots miss the 600 ms of fading: U's message gives it another try.
faded=""
for attempt in 1 2 3; do
    if fades_and_goes; then
        faded=yes
        break
    fi
    wait_asleep "after the message"
    hold_key u
    wait_until undo says undo "Nothing to undo" || fail "U with nothing to undo said nothing"
    wait_asleep "with the message on show"
done
[ -n "$faded" ] || fail "no screenshot of three messages caught one fading"
echo "the message faded and went while the loop slept between its steps"

# A button held while asleep enlarges the cell under the pointer moved there while asleep;
# the right button comes back.
wait_asleep "before the click"
xdotool mousemove 120 120
wait_asleep "with the pointer on cell 1,1"
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
wait_until enlarged shows_text enlarged 4 568 "Left-Drag = Zoom   RMB = Back" ||
    fail "a click into the sleeping loop did not enlarge the plant"
wait_asleep "in the enlarged view"
xdotool mousedown 3
sleep 0.15
xdotool mouseup 3
wait_until tray shows_text tray 4 568 "LMB = Enlarge" ||
    fail "a right click into the sleeping loop did not go back to the tray"

# The same with taps of no hold at all, as a touchpad sends them.
wait_asleep "before the tap"
xdotool click 1
wait_until tapped shows_text tapped 4 568 "Left-Drag = Zoom   RMB = Back" ||
    fail "a tap into the sleeping loop did not enlarge the plant"
wait_asleep "after the tap"
xdotool click 3
wait_until tapped-back shows_text tapped-back 4 568 "LMB = Enlarge" ||
    fail "a right tap into the sleeping loop did not go back to the tray"

wait_asleep "before Escape"
xdotool key Escape
wait_for_exit 10 || fail "a tapped Escape into a sleeping loop did not save and quit"
for t in 0 1 2 3 4 5 6 7 8 9; do
    [ -s "Save/Tray$t.plt" ] || fail "Escape left no Save/Tray$t.plt"
done
echo "buttons held and a tapped Escape were each handled by the sleeping loop"
