# Shared steps of the end-to-end tests: run the real program in a scratch directory
# under an X server of the script's own, send it real input, and grab the screen.

set -u
PROGRAM=$(readlink -f "${1:?usage: test_x.sh PROGRAM BUILD_DIR}")
BUILD_DIR=$(readlink -f "${2:?usage: test_x.sh PROGRAM BUILD_DIR}")
export TZ=UTC
# This folder, named whole: the scripts change directory.
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

WORK=$(mktemp -d)
APP_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    stop_xserver
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

# Every script has a screen, a pointer and selections of its own, so the scripts run side by
# side and none sees another's windows.
. "$E2E_DIR/../../scripts/xserver.sh"
start_xserver || { echo "FAIL: no X server started" >&2; exit 1; }

# Where the program stands when a test gives up on it, for the log.
dump_threads() {
    [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null && command -v gdb >/dev/null || return 0
    echo "threads of the program:" >&2
    gdb -p "$1" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)' | head -80 >&2
}

# Says what failed and what the program was doing, and keeps the test's pictures in the
# build directory for a look.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null; then
        echo "the program is no longer running" >&2
    fi
    [ -s "$WORK/program.log" ] && echo "the program said: $(cat "$WORK/program.log")" >&2
    dump_threads "$APP_PID"
    local kept picture pictures=()
    kept="$BUILD_DIR/e2e-failure-$(basename "$0" .sh)"
    for picture in "$WORK"/*.png "$WORK"/*.ppm "$WORK"/*.bmp; do
        [ -e "$picture" ] && pictures+=("$picture")
    done
    if [ ${#pictures[@]} -gt 0 ] && mkdir -p "$kept" && cp "${pictures[@]}" "$kept"/; then
        echo "pictures kept in $kept" >&2
    fi
    exit 1
}

. "$E2E_DIR/input.sh"

# start_program [fixed clock]: runs the program from $WORK, its output in $WORK/program.log;
# with a clock ("@2026-01-01 00:00:00") the program itself runs under libfaketime, so
# APP_PID is the program and not a wrapper around it.
start_program() { start_with launch_program "$@"; }

# start_as COMMAND...: as start_program, with the program started by COMMAND: a wrapper that
# ends by running "$PROGRAM" (prlimit, setpriv, strace), or another build of it.
start_as() { start_with launch_as "$@"; }

# start_with LAUNCHER ARGS...: LAUNCHER ARGS starts the program in the background as APP_PID,
# its output in $WORK/program.log; it is tried again while a busy X server lets the program
# set no graphics mode, up to three times.
start_with() {
    local attempt
    for attempt in 1 2 3; do
        "$@"
        started_on_display && return 0
        echo "note: the program could not set its graphics mode (attempt $attempt)" >&2
    done
    fail "the program could not set its graphics mode in three attempts"
}

launch_program() {
    if [ $# -gt 0 ]; then
        local lib
        lib=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime.so.1$' | head -n1)
        [ -n "$lib" ] || fail "libfaketime is not installed"
        launch_as env FAKETIME="$1" LD_PRELOAD="$lib" "$PROGRAM"
    else
        launch_as "$PROGRAM"
    fi
}

launch_as() {
    bash "$E2E_DIR/wait_quiet_display.sh"
    (cd "$WORK" && exec "$@" >program.log 2>&1) &
    APP_PID=$!
}

# started_on_display: false only when the program just launched ended at once because the
# X server, busy with earlier tests, let no graphics mode be set; a program that ends for
# any other reason is left for the test to judge.
started_on_display() {
    local _
    for _ in $(seq 50); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            grep -q "^Couldn't set graphics mode" "$WORK/program.log" 2>/dev/null || return 0
            wait "$APP_PID"
            APP_PID=""
            return 1
        fi
        xwininfo -root -children 2>/dev/null | grep -q "^ *0 children" || return 0
        sleep 0.1
    done
    return 0
}

# wait_for_first_frame [NAME]: waits until the program shows its first frame, its status
# lines drawn, into the screenshot $WORK/NAME.png (up.png). A start-up that draws a tray
# which never finishes, under a sanitizer on a busy machine, may take most of a minute.
wait_for_first_frame() {
    local name=${1:-up} _
    for _ in $(seq 300); do
        screenshot "$WORK/$name.png"
        frame_up "$WORK/$name.png" && return 0
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before its first frame"
        sleep 0.2
    done
    fail "no first frame ($name) within a minute"
}

# wait_for_exit SECONDS: the program's exit status, or fails when it is still running.
wait_for_exit() {
    local i
    for i in $(seq $(($1 * 10))); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            wait "$APP_PID"
            local status=$?
            APP_PID=""
            return $status
        fi
        sleep 0.1
    done
    fail "the program did not end within $1 s"
}

# quit_program: Escape until the program has ended; its exit status.
quit_program() {
    local _
    for _ in $(seq 100); do
        kill -0 "$APP_PID" 2>/dev/null || break
        hold_key Escape
    done
    wait_for_exit 10
}

# stop_program [quiet]: Escape until the program has ended, which must be with status 0;
# with `quiet` it must also have said nothing. Its standard error is in $WORK/program.log.
stop_program() {
    quit_program
    local status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
    if [ "${1:-}" = quiet ] && [ -s "$WORK/program.log" ]; then
        fail "unexpected message: $(cat "$WORK/program.log")"
    fi
    return 0
}

# What a run without Save/ says at its end, and all it says.
NO_SAVE_WARNING='No Save/ folder here: trays will not be kept (plant-breeder --user-folder keeps them)'
said_only_no_save_warning() {
    [ "$(cat "$WORK/program.log")" = "$NO_SAVE_WARNING" ] ||
        fail "unexpected message from a run without Save/: $(cat "$WORK/program.log")"
}

screenshot() { import -window root "$1"; }

# The pointer is drawn into every frame; parking it in the bottom-right corner and
# blanking that corner in both pictures leaves it out of comparisons.
# The library only learns of the pointer from motion, so it moves while the program runs.
park_pointer() {
    xdotool mousemove 790 590
    sleep 0.05
    xdotool mousemove 799 599
    sleep 0.1
}

# differing_pixels A B: how many pixels differ, outside the parked pointer's corner.
differing_pixels() {
    local a="$WORK/cmp_a.png" b="$WORK/cmp_b.png"
    convert "$1" -fill black -draw "rectangle 780,580 799,599" "$a"
    convert "$2" -fill black -draw "rectangle 780,580 799,599" "$b"
    compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1
}

# wait_for_picture EXPECTED SECONDS: polls the screen until it shows EXPECTED.
wait_for_picture() {
    local i n=""
    for i in $(seq $(($2 * 2))); do
        park_pointer
        screenshot "$WORK/screen.png"
        n=$(differing_pixels "$WORK/screen.png" "$1")
        [ "$n" = "0" ] && return 0
        sleep 0.5
    done
    echo "screen still differs from $1 in $n pixels" >&2
    return 1
}

# wait_for_picture_beside_message EXPECTED SECONDS: as wait_for_picture, the message row
# right of "ESC = Quit" left out, where start-up may be naming a tray file it kept aside.
wait_for_picture_beside_message() {
    local i n="" row="rectangle 96,578 799,585"
    convert "$1" -fill black -draw "$row" "$WORK/expected_beside.png"
    for i in $(seq $(($2 * 2))); do
        park_pointer
        screenshot "$WORK/screen.png"
        convert "$WORK/screen.png" -fill black -draw "$row" "$WORK/screen_beside.png"
        n=$(differing_pixels "$WORK/screen_beside.png" "$WORK/expected_beside.png")
        [ "$n" = "0" ] && return 0
        sleep 0.5
    done
    echo "screen still differs from $1 in $n pixels beside the message row" >&2
    return 1
}

# wait_until NAME CHECK...: takes screenshots into $WORK/NAME.png until CHECK succeeds,
# for up to 20 seconds.
wait_until() {
    local name=$1 _
    shift
    for _ in $(seq 100); do
        screenshot "$WORK/$name.png"
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# shot_when NAME CHECK...: a screenshot $WORK/NAME.png once CHECK passes on it and the
# screen has stopped changing (two screenshots in a row agree), within 30 seconds.
shot_when() {
    local name=$1 i
    shift
    rm -f "$WORK/previous.png"
    for i in $(seq 100); do
        park_pointer
        screenshot "$WORK/$name.png"
        if [ -f "$WORK/previous.png" ] &&
            [ "$(differing_pixels "$WORK/$name.png" "$WORK/previous.png")" = 0 ] &&
            "$@" "$WORK/$name.png"; then
            return 0
        fi
        cp "$WORK/$name.png" "$WORK/previous.png"
        sleep 0.3
    done
    return 1
}

# pixel PICTURE X Y: the colour of one pixel, as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }

# differing_in WxH+X+Y A B: how many pixels of that rectangle differ between two pictures.
differing_in() {
    convert "$2" -crop "$1" +repage "$WORK/crop_a.png"
    convert "$3" -crop "$1" +repage "$WORK/crop_b.png"
    compare -metric AE "$WORK/crop_a.png" "$WORK/crop_b.png" null: 2>&1 | cut -d' ' -f1
}

# text_in PICTURE X Y TEXT: the picture shows TEXT there, as the program writes it.
text_in() {
    "$BUILD_DIR/tests/text-image" "$WORK/text.bmp" "$4" || return 1
    convert "$1" -crop "$((${#4} * 8))x8+$2+$3" +repage "$WORK/crop.png"
    [ "$(compare -metric AE "$WORK/crop.png" "$WORK/text.bmp" null: 2>&1)" = 0 ]
}
# shows_text NAME X Y TEXT: the same of the screenshot $WORK/NAME.png; says NAME TEXT: its
# message line shows TEXT.
shows_text() { text_in "$WORK/$1.png" "$2" "$3" "$4"; }
says() { shows_text "$1" 96 578 "$2"; }
# colour NAME X Y: one pixel of the screenshot $WORK/NAME.png.
colour() { pixel "$WORK/$1.png" "$2" "$3"; }
# frame_up PICTURE: the picture is a frame of the program, its status lines drawn; lit
# PICTURE: it is not all black (a title picture is up).
frame_up() { text_in "$1" 4 578 "ESC = Quit"; }
lit() { [ "$(convert "$1" -format '%[fx:maxima.r]' info:)" != 0 ]; }

# The tray of the zoom's scripts: zoom_tray writes Save/Tray0.plt grown from ZOOM_SEED and
# the reference pictures of that tray and of its cell (5, 3) enlarged (ref-tray.ppm,
# ref-enlarged.ppm); zoom_pictures WHAT ARGS... makes another picture of the same tray.
ZOOM_SEED=4242
zoom_pictures() { "$BUILD_DIR/tests/zoom-pictures" "$1" "$ZOOM_SEED" "${@:2}"; }
zoom_tray() {
    [ -x "$BUILD_DIR/tests/zoom-pictures" ] || fail "$BUILD_DIR/tests/zoom-pictures is missing"
    mkdir "$WORK/Save"
    zoom_pictures tray-file "$WORK/Save/Tray0.plt" || fail "no tray file"
    zoom_pictures tray "$WORK/ref-tray.ppm" &&
        zoom_pictures enlarged 5 3 400 450 60 "$WORK/ref-enlarged.ppm" ||
        fail "no reference pictures"
}
