# Real input for the end-to-end tests. The library samples input between frames, so a
# key or button must stay down a while to be seen.

hold_key() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.1
}

# click X Y [BUTTON]: the pointer moves there first, then the button is held and let go.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool mousedown "${3:-1}"
    sleep 0.15
    xdotool mouseup "${3:-1}"
    sleep 0.1
}
