# Real input for the end-to-end tests. The library samples input between frames, so a
# key or button must stay down a while to be seen.

hold_key() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.1
}

# point X Y: moves the pointer and gives the library time to see it there.
point() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
}

# click X Y [BUTTON]: the pointer moves there first, then the button is held and let go.
click() {
    point "$1" "$2"
    xdotool mousedown "${3:-1}"
    sleep 0.15
    xdotool mouseup "${3:-1}"
    sleep 0.1
}
