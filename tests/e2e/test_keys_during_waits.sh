# Keys tapped while the program waits (a never-ending tray's redraw or pasted cell waiting
# its drawing budget, M's and W's mutants of a never-ending parent compared and redrawn, a
# click waiting for its button's release) are kept and handled after the wait: an R brings
# up its prompt, which Y answers, and an Escape ends the run.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
RANDOMISE_PROMPT="Randomise?  Y = Yes   N = No"

# tap_key KEY: held 150 ms, let go at once; the wait it falls in lasts half a second.
tap_key() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}

# Starts the wait: after its key or button has been seen, the tap falls well inside it.
start_wait() {
    case $1 in
    redraw)
        xdotool keydown space
        sleep 0.1
        xdotool keyup space
        ;;
    paste)
        point 40 40
        hold_key c
        point 120 40
        xdotool keydown v
        sleep 0.1
        xdotool keyup v
        ;;
    mutate | sweep)
        # Parent 1 is cell (0,0), a hanging plant: its mutants never finish drawing either.
        if [ "$1" = mutate ]; then hold_key m; else hold_key w; fi
        xdotool keydown y
        sleep 0.1
        xdotool keyup y
        ;;
    click)
        point 120 40
        xdotool mousedown 1
        sleep 0.2
        ;;
    esac
    sleep 0.05
}

# the wait, the tray's layout (hanging-tray), the key tapped during it
while read -r wait layout tapped; do
    case="$tapped tapped during a $wait's wait"
    rm -rf Save
    mkdir Save
    "$BUILD_DIR/tests/hanging-tray" Save/Tray0.plt 4 0.95 20 "$layout" ||
        fail "could not write the tray for $case"
    cp Save/Tray0.plt hanging.plt
    start_program
    wait_for_first_frame
    start_wait "$wait"
    tap_key "$tapped"
    [ "$wait" = click ] && xdotool mouseup 1
    case $tapped in
    r)
        wait_until prompt shows_text prompt 4 568 "$RANDOMISE_PROMPT" ||
            fail "$case: no prompt came"
        hold_key y
        sleep 0.5
        quit_program
        status=$?
        [ "$status" -eq 0 ] || fail "$case: exit status $status"
        # Refilled: the first plant is no longer the hanging one.
        ! cmp -s -n 64 Save/Tray0.plt hanging.plt || fail "$case: tray 0 was not refilled"
        echo "$case: the prompt came after the wait and Y refilled the tray"
        ;;
    Escape)
        wait_for_exit 10
        status=$?
        [ "$status" -eq 0 ] || fail "$case: exit status $status"
        [ -s Save/Tray9.plt ] || fail "$case: the trays were not saved"
        echo "$case: the run ended after the wait, its trays saved"
        ;;
    esac
done <<'CASES'
redraw all r
paste some r
mutate some r
sweep some r
mutate some Escape
click some Escape
CASES
