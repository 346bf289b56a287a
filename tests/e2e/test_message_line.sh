# The message line of the real program: a run without Save/ warns on the screen at start and
# on standard error at the end, and makes no folder; U with nothing to undo says so on the
# message row alone, and once the message has gone the screen is exactly the tray view again.
. "$(dirname "$0")/lib.sh"

# message_shown PICTURE: something is drawn on the message row, right of "ESC = Quit".
message_shown() {
    [ "$(convert "$1" -crop 690x8+96+578 +repage -format '%[fx:maxima.r]' info:)" != "0" ]
}

start_program
wait_until warning message_shown "$WORK/warning.png" || fail "no warning on the screen"
stop_program
said_only_no_save_warning
[ ! -e "$WORK/Save" ] || fail "the run made a Save folder"
echo "a run without Save/ warned on the screen and at the end"

mkdir "$WORK/Save"
start_program
# The tray drawn and steady; with Save/ there the start says nothing.
sleep 3
park_pointer
screenshot "$WORK/before.png"
message_shown "$WORK/before.png" && fail "a message at the start of a run with Save/"

hold_key u
wait_until undo message_shown "$WORK/undo.png" || fail "U with nothing to undo said nothing"
all=$(differing_pixels "$WORK/before.png" "$WORK/undo.png")
row=$(differing_in 704x8+96+578 "$WORK/before.png" "$WORK/undo.png")
[ "$all" = "$row" ] || fail "the message changed $((all - row)) pixels outside its row"
wait_for_picture "$WORK/before.png" 8 || fail "the tray view did not come back as it was"
stop_program quiet
echo "the message came, stayed on its row and went, leaving the tray view exactly as it was"
