# Trays of plants that never finish drawing, as tray 0 of the real program: the first frame
# still comes, with the growing cells marked, the enlarged view grows marked too, and Escape
# saves all ten trays and quits.
. "$(dirname "$0")/lib.sh"

# The status area of the first frame is the same whatever the tray holds.
"$BUILD_DIR/tests/render-frame" 1 "$WORK" "$WORK/expected.bmp" ||
    fail "could not render the expected frame"
# status_only IMAGE OUT: the grid blanked, so only the status area is compared.
status_only() { convert "$1" -fill black -draw "rectangle 0,0 799,559" "$2"; }
status_only "$WORK/expected.bmp" "$WORK/expected_status.png"

# colour_at IMAGE X Y: the pixel as "r,g,b".
colour_at() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# The mark sits two pixels inside the top right corner of cell (column, row).
MARK="255,160,0"
mark_of_cell() { colour_at "$1" $(($2 * 80 + 75)) $(($3 * 80 + 4)); }

# chromosomes, lengthScale, turn in angle units, which cells hold the plant
while read -r k scale turn layout; do
    case="k=$k lengthScale=$scale turn=$turn ($layout)"
    rm -rf "$WORK/Save"
    mkdir "$WORK/Save"
    "$BUILD_DIR/tests/hanging-tray" "$WORK/Save/Tray0.plt" "$k" "$scale" "$turn" "$layout" ||
        fail "could not write the tray of $case"
    cp "$WORK/Save/Tray0.plt" "$WORK/tray0.plt"

    start_program
    shown=""
    for _ in $(seq 40); do
        park_pointer
        screenshot "$WORK/screen.png"
        status_only "$WORK/screen.png" "$WORK/status.png"
        if [ "$(differing_pixels "$WORK/status.png" "$WORK/expected_status.png")" = "0" ]; then
            shown=yes
            break
        fi
        sleep 0.5
    done
    [ -n "$shown" ] || fail "no first frame with $case"
    [ "$(mark_of_cell "$WORK/screen.png" 0 0)" = "$MARK" ] ||
        fail "cell 0,0 is not marked as growing with $case"
    if [ "$layout" = some ]; then
        # An ordinary cell may still grow in the first frame, but soon it is done.
        done_cell=""
        for _ in $(seq 40); do
            if [ "$(mark_of_cell "$WORK/screen.png" 1 0)" != "$MARK" ]; then
                done_cell=yes
                break
            fi
            sleep 0.5
            park_pointer
            screenshot "$WORK/screen.png"
        done
        [ -n "$done_cell" ] || fail "the ordinary cell 1,0 never finished with $case"
        [ "$(mark_of_cell "$WORK/screen.png" 0 0)" = "$MARK" ] ||
            fail "cell 0,0 is no longer marked as growing with $case"
    fi

    # Cell 7,3 holds the plant in both layouts: enlarged, it grows on, marked, and Escape
    # still ends the run at once.
    click 600 280
    sleep 1.5
    park_pointer
    screenshot "$WORK/enlarged.png"
    [ "$(colour_at "$WORK/enlarged.png" 797 2)" = "$MARK" ] ||
        fail "the enlarged view is not marked as growing with $case"

    hold_key Escape
    wait_for_exit 20
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after Escape with $case"
    for t in 0 1 2 3 4 5 6 7 8 9; do
        [ -s "$WORK/Save/Tray$t.plt" ] || fail "Tray$t.plt was not saved with $case"
    done
    cmp -s "$WORK/Save/Tray0.plt" "$WORK/tray0.plt" || fail "Tray0.plt changed with $case"
    echo "$case: first frame, growing cells and view marked, Escape saved ten trays, status 0"
done <<'CASES'
4 0.95 20 all
4 0.99 48 some
5 0.97 32 all
5 0.95 44 some
64 1 128 all
CASES
