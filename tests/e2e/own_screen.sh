# own_screen WIDTHxHEIGHT: an X server of the test's own, its one screen that large, made
# DISPLAY for the rest of the test; sourced before lib.sh. stop_own_screen ends it.
own_screen() {
    local file _
    file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$file" >/dev/null 2>&1 &
    OWN_SCREEN_PID=$!
    for _ in $(seq 100); do
        [ -s "$file" ] && break
        sleep 0.05
    done
    [ -s "$file" ] || { echo "FAIL: no X server with a $1 screen" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$file")"
    rm -f "$file"
}

stop_own_screen() {
    [ -n "${OWN_SCREEN_PID:-}" ] && kill "$OWN_SCREEN_PID" 2>/dev/null
    OWN_SCREEN_PID=""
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
