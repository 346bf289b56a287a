# own_screen WIDTHxHEIGHT: the screen of the X server lib.sh starts for the test, that large;
# called before lib.sh is sourced.
own_screen() {
    export XSERVER_SCREEN="${1}x24"
}

# window_geometry NAME: "WIDTHxHEIGHT+X+Y" of the shown top-level window whose title starts
# with NAME, and whether the window manager may move it ("managed") or not ("override").
window_geometry() {
    local id
    for id in $(xwininfo -root -children | grep "\"$1" | awk '{print $1}'); do
        xwininfo -id "$id" | grep -q "Map State: IsViewable" || continue
        xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} /Absolute upper-left X/ {x=$4}
            /Absolute upper-left Y/ {y=$4} /Override Redirect State: yes/ {o="override"}
            END {printf "%sx%s+%s+%s %s\n", w, h, x, y, o ? o : "managed"}'
        return 0
    done
    return 1
}

# override_window: "WIDTHxHEIGHT+X+Y" of a window no window manager may move (the library's
# full screen), when there is one.
override_window() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        if xwininfo -id "$id" | grep -q "Override Redirect State: yes" &&
            xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
            xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2}
                /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                END {printf "%sx%s+%s+%s\n", w, h, x, y}'
            return 0
        fi
    done
    return 1
}
