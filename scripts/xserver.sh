# The virtual X server every test, benchmark and documentation picture runs under, started
# one way: an 800 x 600 x 24 screen, so a full-screen mode maps pixel for pixel onto the
# root window. By default the server takes the first free display and names it (-displayfd),
# so scripts that each start their own run side by side without a clash, each with a screen,
# a pointer and selections of its own. Source this file, then:
#
#     start_xserver [NUMBER] || fail "no X server"   # exports DISPLAY; XSERVER_PID is the server
#     ...
#     stop_xserver                                   # from the script's own EXIT trap

XSERVER_PID=""
# The screen's size and depth; a script that needs another screen (a large desktop) sets it
# before it starts the server, or before it sources tests/e2e/lib.sh.
XSERVER_SCREEN=${XSERVER_SCREEN:-800x600x24}

# start_xserver [NUMBER]: a server on display :NUMBER, or on the first free one; DISPLAY
# names it. False when no server answers within 30 s (a busy machine can take seconds).
start_xserver() {
    local displayfile number="" _
    displayfile=$(mktemp) || return 1
    if [ -n "${1:-}" ]; then
        # A server already there would answer for ours.
        if [ -e "/tmp/.X$1-lock" ]; then
            rm -f "$displayfile"
            return 1
        fi
        Xvfb ":$1" -screen 0 "$XSERVER_SCREEN" -nolisten tcp >/dev/null 2>&1 &
        XSERVER_PID=$!
        for _ in $(seq 300); do
            kill -0 "$XSERVER_PID" 2>/dev/null || break
            xdpyinfo -display ":$1" >/dev/null 2>&1 && number=$1 && break
            sleep 0.1
        done
    else
        Xvfb -displayfd 4 -screen 0 "$XSERVER_SCREEN" -nolisten tcp 4>"$displayfile" >/dev/null 2>&1 &
        XSERVER_PID=$!
        for _ in $(seq 300); do
            [ -s "$displayfile" ] && number=$(head -n1 "$displayfile") && break
            kill -0 "$XSERVER_PID" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -f "$displayfile"
    if [ -z "$number" ]; then
        stop_xserver
        return 1
    fi
    export DISPLAY=":$number"
}

# stop_xserver: ends the server start_xserver started, and waits for it, so that its display
# number and lock file are free again when the script ends.
stop_xserver() {
    [ -n "$XSERVER_PID" ] || return 0
    kill "$XSERVER_PID" 2>/dev/null || true
    wait "$XSERVER_PID" 2>/dev/null || true
    XSERVER_PID=""
}
