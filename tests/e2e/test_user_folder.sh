# The installed program started as the menu entry starts it, --user-folder, from a directory
# of no interest: the first run makes its folder, shows the installed title, breeds and saves
# ten trays there; the second run shows the folder's own title and reads the trays back.
# Once with XDG_DATA_HOME unset (the folder under HOME) and once with it set.
. "$(dirname "$0")/lib.sh"

cmake --install "$BUILD_DIR" --prefix "$WORK/usr" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
INSTALLED="$WORK/usr/games/plant-breeder"
FAKETIME_LIB=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime.so.1$' | head -n1)
[ -n "$FAKETIME_LIB" ] || fail "libfaketime is not installed"
mkdir "$WORK/elsewhere"

# start_in_user_folder CLOCK HOME [XDG_DATA_HOME]: the installed program under that clock
# and environment, started from $WORK/elsewhere.
start_in_user_folder() { start_with launch_in_user_folder "$@"; }
launch_in_user_folder() {
    bash "$E2E_DIR/wait_quiet_display.sh"
    (
        cd "$WORK/elsewhere" || exit 1
        unset XDG_DATA_HOME
        [ -n "${3:-}" ] && export XDG_DATA_HOME="$3"
        HOME="$2" FAKETIME="$1" LD_PRELOAD="$FAKETIME_LIB" exec "$INSTALLED" --user-folder \
            >"$WORK/program.log" 2>&1
    ) &
    APP_PID=$!
}

# ImageMagick keeps a TGA's rows as stored, bottom row first; the screen has them upright.
upright() { convert "$1" -auto-orient "$2"; }
upright "$WORK/usr/share/plant-breeder/Title.tga" "$WORK/installed-title.png"

# Parents at the first two cells of the top row, bred into tray 0.
breed_first_two() {
    point 40 40
    hold_key z
    point 120 40
    hold_key x
    hold_key b
    hold_key y
    sleep 2
}

# case NAME HOME XDG_DATA_HOME FOLDER
check_case() {
    local name=$1 home=$2 xdg=$3 folder=$4
    local clock_a='@2026-01-01 00:00:00' clock_b='@2026-02-02 12:00:00'
    local seed_a
    seed_a=$(date -u -d '2026-01-01 00:00:00' +%s)
    mkdir -p "$home"
    mkdir -p "$WORK/$name/empty"
    "$BUILD_DIR/tests/render-frame" "$seed_a" "$WORK/$name/empty" "$WORK/$name/unbred.bmp" ||
        fail "$name: could not render the first frame"

    # First run: no folder yet, so no title of its own: the installed one comes on.
    start_in_user_folder "$clock_a" "$home" "$xdg"
    wait_for_picture "$WORK/installed-title.png" 30 ||
        fail "$name: the installed title picture did not come on"
    [ -d "$folder/Save" ] || fail "$name: $folder/Save was not made"
    hold_key a
    wait_for_picture "$WORK/$name/unbred.bmp" 30 || fail "$name: no first frame after the title"
    breed_first_two
    stop_program quiet
    local t
    for t in $(seq 0 9); do
        [ -f "$folder/Save/Tray$t.plt" ] || fail "$name: the first run did not save Tray$t.plt"
    done
    [ -z "$(ls -A "$WORK/elsewhere")" ] || fail "$name: files in the starting directory"
    mkdir -p "$WORK/$name/saved"
    cp "$folder"/Save/Tray*.plt "$WORK/$name/saved/"
    "$BUILD_DIR/tests/render-frame" 0 "$folder" "$WORK/$name/bred.bmp" ||
        fail "$name: could not render the saved tray 0"
    [ "$(differing_pixels "$WORK/$name/bred.bmp" "$WORK/$name/unbred.bmp")" != "0" ] ||
        fail "$name: the bred tray 0 was not saved"

    # Second run, at another clock, with a title picture of the folder's own.
    convert -size 800x600 gradient:'#c03000-#003080' "$folder/Title.tga"
    upright "$folder/Title.tga" "$WORK/$name/own-title.png"
    start_in_user_folder "$clock_b" "$home" "$xdg"
    wait_for_picture "$WORK/$name/own-title.png" 30 || fail "$name: the folder's own title did not come on"
    hold_key a
    wait_for_picture "$WORK/$name/bred.bmp" 30 || fail "$name: tray 0 was not read back"
    stop_program quiet
    for t in $(seq 0 9); do
        cmp -s "$folder/Save/Tray$t.plt" "$WORK/$name/saved/Tray$t.plt" ||
            fail "$name: Tray$t.plt was not read back and written unchanged"
    done
    echo "$name: folder made, trays saved there and read back"
}

check_case home "$WORK/home1" "" "$WORK/home1/.local/share/plant-breeder"
check_case xdg "$WORK/home2" "$WORK/xdg-data" "$WORK/xdg-data/plant-breeder"
[ -e "$WORK/home2/.local" ] && fail "with XDG_DATA_HOME set the folder was made under HOME"
echo "user folder: made on first use, trays kept there between runs"
