# Steps shared by the history's end-to-end tests, sourced after lib.sh: waiting for a tray
# on show, comparing the grid with a tray file as plant-tool draws it, ending a run.

TOOL="$BUILD_DIR/plant-tool"
TEXT_IMAGE="$BUILD_DIR/tests/text-image"

# The cells of both parent frames, given as "C,R C,R", are blacked out of grid pictures: the
# frames lie over the tray and reach one pixel outside their cells.
MASKED_CELLS="2,1 6,4 0,0 1,0"
mask_args() {
    local cell c r
    for cell in $MASKED_CELLS; do
        c=${cell%,*}
        r=${cell#*,}
        printf -- '-draw\nrectangle %d,%d %d,%d\n' $((c * 80 - 1)) $((r * 80 - 1)) $((c * 80 + 80)) $((r * 80 + 80))
    done
}

# grid_of PICTURE OUT: the 800 x 560 grid of a picture with the parent cells blacked out.
grid_of() {
    local args=()
    mapfile -t args < <(mask_args)
    convert "$1" -crop 800x560+0+0 +repage -fill black "${args[@]}" "$2"
}

# same_grid A B: the grids of two pictures agree outside the parent cells.
same_grid() {
    grid_of "$1" "$WORK/grid_a.png"
    grid_of "$2" "$WORK/grid_b.png"
    [ "$(compare -metric AE "$WORK/grid_a.png" "$WORK/grid_b.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]
}

# grid_shows_file PICTURE TRAYFILE: the grid is the tray file as plant-tool draws it.
grid_shows_file() {
    "$TOOL" render "$2" -o "$WORK/render.png" >/dev/null || return 1
    same_grid "$1" "$WORK/render.png"
}

# shows_line PICTURE TEXT: the status line at (4, 588) begins with TEXT.
shows_line() { text_in "$1" 4 588 "$2"; }

# message_is TEXT PICTURE: the message line, right of "ESC = Quit", shows TEXT at full
# brightness.
message_is() { text_in "$2" 96 578 "$1"; }

# A check for shot_when: the grid differs from PICTURE's.
grid_differs_from() { ! same_grid "$1" "$2"; }
# A check for shot_when with arguments in the other order.
line_is() { shows_line "$2" "$1"; }
grid_is_file() { grid_shows_file "$2" "$1"; }
grid_is_picture() { same_grid "$2" "$1"; }
both() { "$1" "$2" "$4" && "$1" "$3" "$4"; }

# Shift+U: the library sees Shift held down around the key.
redo_key() {
    xdotool keydown shift
    sleep 0.1
    hold_key u
    xdotool keyup shift
    sleep 0.1
}


# Ends the program as a crash or a power cut would, in the middle of its frames.
kill_program() {
    kill -9 "$APP_PID"
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}

quiet_log() {
    [ -s "$WORK/program.log" ] && fail "unexpected message: $(cat "$WORK/program.log")"
    return 0
}

# breed FROM1 FROM2 INTO [NAME]: marks the cells under the points FROM1 and FROM2 ("X,Y")
# as parents, breeds them into tray INTO, confirmed, and waits for the bred tray on show;
# its screenshot is $WORK/NAME.png.
breed() {
    point "${1%,*}" "${1#*,}"
    hold_key z
    point "${2%,*}" "${2#*,}"
    hold_key x
    hold_key "$3"
    hold_key b
    hold_key y
    shot_when "${4:-bred_$3_$SECONDS}" line_is "Tray: $3->$3" || fail "no bred tray $3 on show"
}

# breed_into T [NAME]: breeds cells (2, 1) and (6, 4) of the tray on show into tray T.
breed_into() { breed 200,120 520,360 "$1" "${2:-}"; }

# wait_for_steps N: waits until the history in Save/ holds N steps, where a kill cannot take
# them, for up to 20 seconds.
wait_for_steps() {
    local _ count
    for _ in $(seq 100); do
        count=$(sqlite3 Save/History.db "SELECT count(*) FROM step" 2>/dev/null)
        [ "${count:-0}" -ge "$1" ] && return 0
        sleep 0.2
    done
    fail "the history holds ${count:-no} steps, not $1"
}
