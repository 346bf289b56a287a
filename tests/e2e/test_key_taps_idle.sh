# Keys tapped with no hold at all (a press and its release sent back to back, as a quick
# finger or a touchpad's key does) while the tray view idles between frames are each
# handled once: a destination, Space to it, five strength steps, then an Escape that saves.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

cd "$WORK" || exit 1
mkdir Save
start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
sleep 1

xdotool key 5
shot_when destination line_is "Tray: 0->5" || fail "a tapped 5 chose no destination"
xdotool key space
shot_when went line_is "Tray: 5->5" || fail "a tapped Space went to no tray"
# Five taps, each in a wait of its own: each raises the strength by one, 2 to 7.
for _ in 1 2 3 4 5; do
    xdotool key bracketright
    sleep 0.3
done
wait_until stronger message_is "Mutation strength 7: each mutant carries 7 changes" "$WORK/stronger.png" ||
    fail "five tapped ] did not raise the strength five steps"

xdotool key Escape
wait_for_exit 10 || fail "a tapped Escape did not save and quit"
for t in 0 1 2 3 4 5 6 7 8 9; do
    [ -s "Save/Tray$t.plt" ] || fail "Escape left no Save/Tray$t.plt"
done
echo "keys tapped with no hold were each handled once, and a tapped Escape saved and quit"
