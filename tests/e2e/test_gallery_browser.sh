# plant-tool gallery in a real browser: a Save folder with a bred, mutated and pasted history
# and an album of five, written as a site and opened through file:// in headless Chromium,
# whose every link and picture resolves, whose album shows its names, whose Copy gives the
# plant, whose plants the keyboard alone reaches, which fits 360 and 1920 pixels and which
# fetches nothing from outside its folder. GALLERY_SCREENSHOT=PATH.png keeps a screenshot of
# the index at 1000 x 700 (docs/gallery.png is one, reduced to 128 colours).
. "$(dirname "$0")/lib.sh"

TOOL="$BUILD_DIR/plant-tool"
cd "$WORK" || exit 1
mkdir Save
"$BUILD_DIR/tests/gallery-save" 1767225600 Save 5 || fail "no Save folder made"
"$TOOL" gallery Save -o site >gallery.out 2>gallery.err || fail "gallery failed: $(cat gallery.err)"
[ -s site/index.html ] && [ -s site/.plant-gallery ] || fail "no index or marker written"
# The browser's profile and the script's scratch trays go into the scratch folder too.
mkdir tmp
TMPDIR="$WORK/tmp" /usr/bin/python3 "$E2E_DIR/gallery_browser.py" site "$TOOL" Save 5 ${GALLERY_SCREENSHOT:+--screenshot "$GALLERY_SCREENSHOT"} ||
    fail "the gallery in the browser"
echo "plant-tool gallery in the browser: passed"
