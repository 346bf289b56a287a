# The album's pages with real input: 55 kept plants fill a page of 50 and one of 5, newest
# first; Page Down, Page Up and the wheel turn them, no further than the first and the last.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/album_lib.sh"

cd "$WORK" || exit 1
mkdir Save

start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
stop_program quiet
# 55 entries written straight into the history the run left, a second apart, p54 the newest:
# typing them would take a minute.
sqlite3 Save/History.db "INSERT INTO album (name, genome, kept, tray, cell)
    SELECT 'p' || (n - 1), id, 1700000000 + n, NULL, NULL
    FROM (SELECT id, row_number() OVER (ORDER BY id) AS n FROM genome) WHERE n <= 55;" || fail "could not fill the album"

start_program
shot_when tray line_is "Tray: 0->0" || fail "no tray view in run 2"
hold_key l
shot_when page1 album_says "Album: page 1 of 2, 55 kept" || fail "the album is not two pages"
label_is page1.png 0 "p54" && label_is page1.png 49 "p5" || fail "the first page is not the 50 newest"
hold_key Next
shot_when page2 album_says "Album: page 2 of 2" || fail "Page Down did not turn the page"
label_is page2.png 0 "p4" && label_is page2.png 4 "p0" || fail "the second page is not the 5 oldest"
hold_key Next
shot_when still2 album_says "Album: page 2 of 2" || fail "Page Down went past the last page"
hold_key Prior
shot_when back1 album_says "Album: page 1 of 2" || fail "Page Up did not turn back"
point 400 300
xdotool click 5
shot_when wheel2 album_says "Album: page 2 of 2" || fail "the wheel down did not turn the page"
xdotool click 4
shot_when wheel1 album_says "Album: page 1 of 2" || fail "the wheel up did not turn back"
[ "$(differing_in 800x560+0+0 page1.png wheel1.png)" = 0 ] || fail "the first page did not come back as it was"
stop_program quiet
echo "PASS"
