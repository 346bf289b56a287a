# The export key: E over a plant of the tray view, in the enlarged view and in the zoomed view
# each write a PNG of 1600 x 1200, a valid SVG and the plant's code into Exports/ beside Save/,
# and the message line names them. The tray view's PNG is the plant as plant-tool renders the
# saved tray's cell at that size, pixel for pixel, its -fit PNG beside it the plant as
# plant-tool render --fit draws it, and its code is the one plant-tool prints; the zoomed
# view's names end in -zoom.
. "$(dirname "$0")/lib.sh"

TOOL="$BUILD_DIR/plant-tool"

message_shown() {
    [ "$(convert "$1" -crop 690x8+96+578 +repage -format '%[fx:maxima.r]' info:)" != "0" ]
}

# exports_done N: Exports/ holds N whole exports (each ends with its .png).
exports_done() {
    [ "$(find "$WORK/Exports" -name '*.png' 2>/dev/null | wc -l)" -ge "$1" ]
}

wait_for_exports() {
    local _
    for _ in $(seq 100); do
        exports_done "$1" && return 0
        sleep 0.2
    done
    fail "only $(find "$WORK/Exports" -name '*.png' 2>/dev/null | wc -l) of $1 exports written"
}

mkdir "$WORK/Save"
start_program "@2026-12-25 19:30:12"
wait_for_first_frame started
# The tray view: the plant at column 4, row 2.
point 360 200
hold_key e
wait_for_exports 2
wait_until exported message_shown "$WORK/exported.png" || fail "no message after the export"
# The enlarged plant at column 2, row 3, then zoomed into by a drag.
click 200 280
sleep 1
hold_key e
wait_for_exports 3
xdotool mousemove 420 470 mousedown 1
sleep 0.2
xdotool mousemove 381 431
sleep 0.2
xdotool mouseup 1
sleep 1
hold_key e
wait_for_exports 4
stop_program quiet

tray=$(ls "$WORK"/Exports/tray0-4-2-20261225-1930[0-9][0-9].png 2>/dev/null | head -n1)
[ -n "$tray" ] || fail "no export named by tray 0, cell 4,2 and the time: $(ls "$WORK/Exports")"
for png in "$WORK"/Exports/*.png; do
    base=${png%.png}
    [ "$(identify -format '%wx%h' "$png")" = 1600x1200 ] || fail "$png is not 1600x1200"
    xmllint --noout "$base.svg" || fail "$base.svg is not valid XML"
    [ -s "$base.txt" ] || fail "no code beside $png"
done
[ "$(ls "$WORK"/Exports/tray0-2-3-*.png | wc -l)" = 2 ] ||
    fail "the enlarged and the zoomed plant were not both exported: $(ls "$WORK/Exports")"
ls "$WORK"/Exports/tray0-2-3-20261225-1930[0-9][0-9].png >/dev/null 2>&1 ||
    fail "the enlarged plant's export is not named as it always was: $(ls "$WORK/Exports")"
ls "$WORK"/Exports/tray0-2-3-20261225-1930[0-9][0-9]-zoom.png >/dev/null 2>&1 ||
    fail "the zoomed export's names do not end in -zoom: $(ls "$WORK/Exports")"
echo "four exports of three files each, PNGs of 1600x1200 and valid SVGs, the zoom's named so"

"$TOOL" render "$WORK/Save/Tray0.plt" --cell 4,2 --size 1600x1200 --line-width 1 \
    -o "$WORK/rendered.png" ||
    fail "plant-tool render failed"
n=$(compare -metric AE "$tray" "$WORK/rendered.png" null: 2>&1 | cut -d' ' -f1)
[ "$n" = 0 ] || fail "the export differs from plant-tool's render in $n pixels"
"$TOOL" code "$WORK/Save/Tray0.plt" --cell 4,2 >"$WORK/code.txt" || fail "plant-tool code failed"
cmp -s "${tray%.png}.txt" "$WORK/code.txt" || fail "the exported code is not plant-tool's"
"$TOOL" render "$WORK/Save/Tray0.plt" --cell 4,2 --size 1600x1200 --line-width 1 --fit \
    -o "$WORK/fitted.png" ||
    fail "plant-tool render --fit failed"
n=$(compare -metric AE "${tray%.png}-fit.png" "$WORK/fitted.png" null: 2>&1 | cut -d' ' -f1)
[ "$n" = 0 ] || fail "the fitted export differs from plant-tool's render --fit in $n pixels"
cmp -s "${tray%.png}-fit.txt" "$WORK/code.txt" || fail "the fitted export's code is not plant-tool's"
echo "the tray view's exports are plant-tool's render, render --fit and code of the saved cell"

# A plant that never finishes drawing: a second E stops its export, which leaves no file,
# and the message line says so; what a killed export left in Exports/ goes with the next: its
# temporary files, and the SVG and code it renamed before it could rename its PNG.
"$BUILD_DIR/tests/hanging-tray" "$WORK/Save/Tray0.plt" 4 0.95 20 some || fail "no hanging tray"
HALF="$WORK/Exports/tray0-1-1-20261225-193012"
LEFT="$HALF.png.tmp-Ab12Cd"
before=$(ls "$WORK/Exports" | grep -vc tmp-)
printf 'half' >"$LEFT"
printf 'svg' >"$HALF.svg"
printf 'code' >"$HALF.txt"
printf 'mine' >"$WORK/Exports/mine.png.tmp-Ab12Cd"
start_program "@2026-12-25 19:40:00"
wait_for_first_frame restarted
# Cell 0,0 holds the hanging plant.
point 40 40
hold_key e
sleep 1
hold_key e
wait_until stopped says stopped "Export stopped: nothing written" ||
    fail "the second E did not stop the export"
stop_program quiet
[ "$(ls "$WORK/Exports" | grep -vc tmp-)" = "$before" ] ||
    fail "the stopped export left files: $(ls "$WORK/Exports")"
[ -e "$LEFT" ] && fail "the temporary file a killed export left is still there"
[ -e "$HALF.svg" ] || [ -e "$HALF.txt" ] && fail "half an export a kill left is still there"
[ "$(cat "$WORK/Exports/mine.png.tmp-Ab12Cd")" = mine ] || fail "a file of the user's went"
echo "a second E stopped the export of a plant that never finishes, leaving nothing"
