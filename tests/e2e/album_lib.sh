# Steps shared by the album's end-to-end tests, sourced after history_lib.sh: keeping a plant
# under a typed name, the album's lines, and its cells beside the tray's.

# keep_as X,Y NAME [NAME_OF_SHOT]: A tapped over the point, the name typed as quick taps and
# Enter; waits for the message that says the plant was kept.
keep_as() {
    point "${1%,*}" "${1#*,}"
    xdotool key a
    xdotool type --delay 15 "$2"
    xdotool key Return
}

# album_line PICTURE TEXT: the album's line of the page, right of the tray line.
album_line() { text_in "$1" 128 588 "$2"; }
# A check for shot_when: the album's page line begins with TEXT.
album_says() { album_line "$2" "$1"; }

# label_is PICTURE PLACE TEXT: the label under the album's cell PLACE (0 to 49) begins TEXT.
label_is() { text_in "$1" $(($2 % 10 * 80)) $(($2 / 10 * 112 + 80)) "$3"; }

# same_cell PICTURE PLACE TRAY_PICTURE C R: the album's cell PLACE shows what the tray view's
# cell (C, R) shows, pixel for pixel: both are the one tray drawing.
same_cell() {
    convert "$1" -crop "80x80+$(($2 % 10 * 80))+$(($2 / 10 * 112))" +repage "$WORK/album_cell.png"
    convert "$3" -crop "80x80+$(($4 * 80))+$(($5 * 80))" +repage "$WORK/tray_cell.png"
    [ "$(compare -metric AE "$WORK/album_cell.png" "$WORK/tray_cell.png" null: 2>&1)" = 0 ]
}

# cell_code TRAY C R: the plant code of a tray file's cell, as plant-tool prints it.
cell_code() { "$TOOL" code "Save/Tray$1.plt" --cell "$2,$3"; }

# A check for shot_when: the mode's line, at (4, 568), begins with TEXT.
text_in_mode() { text_in "$2" 4 568 "$1"; }
