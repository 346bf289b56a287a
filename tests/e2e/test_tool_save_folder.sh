# plant-tool beside a Save folder that the program has used: it writes over none of the
# folder's files, reads the history without making or changing a file beside it (also as a
# user who may not write there, and past a damaged row), and its counts are bounded. One
# row of the table a case; every row is run, and the failures are listed at the end.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"

ODD_TRAY="$BUILD_DIR/tests/odd-tray"
CORRUPT_ROW="$BUILD_DIR/tests/corrupt-step-row"
cd "$WORK" || exit 1
mkdir Save

# A first run writes the trays at Escape; a second breeds tray 0 into tray 3 and is killed,
# which leaves the history's log and its index beside it, as a crash would.
start_program
shot_when start line_is "Tray: 0->0" || fail "no tray view"
stop_program quiet
start_program
shot_when again line_is "Tray: 0->0" || fail "no tray view in the second run"
breed_into 3 bred
kill_program
[ -s Save/History.db-wal ] && [ -s Save/History.db-shm ] || fail "the killed run left no log"
# Every case starts from this folder as the run left it; what the tool reads of it is taken
# from a copy of its own.
cp -a Save used
cp -a Save reference
"$TOOL" history reference >steps.txt || fail "plant-tool history could not read the folder"
grep -q "breed      tray 3  all cells" steps.txt || fail "the breeding is not in the history"
LAST_STEP=$(tail -n1 steps.txt)
"$TOOL" pedigree reference --tray 3 --cell 4,2 -o tree.png || fail "no pedigree of the bred plant"
"$TOOL" code reference/Tray3.plt --cell 4,2 >code.txt || fail "no code of the bred plant"
fresh_save() {
    rm -rf Save
    cp -a used Save
}

# Root may write anything, so the rows about a folder that cannot be written run as nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$WORK"
    "${as_user[@]}" test -x "$TOOL" || as_user=(skip)
fi

sums() { md5sum "$@" 2>&1; }
# same_files BEFORE FILE...: the files are byte for byte as the sums said.
same_files() { [ "$(sums "${@:2}")" = "$1" ]; }

# Each case runs the tool and says 0 when it behaved; what it said is in out.txt and err.txt.
writes_over_none() {
    local before
    fresh_save
    before=$(sums Save/*)
    "$TOOL" "$@" >out.txt 2>err.txt
    local status=$?
    [ $status -eq 1 ] && same_files "$before" Save/* && [ -z "$(ls Save | grep tmp-)" ]
}
said() { grep -qF "$1" err.txt; }

# Outputs must be named .png, so the files of the folder are reached through links so named.
case_render_over_history() {
    ln -sf Save/History.db history.png
    writes_over_none render Save/Tray0.plt -o history.png &&
        said "cannot write history.png: it is a history of plant-breeder"
}
case_render_over_tray() {
    ln -sf Save/Tray5.plt tray.png
    writes_over_none render Save/Tray0.plt -o tray.png &&
        said "cannot write tray.png: it is a tray file of plant-breeder"
}
case_pedigree_over_tray() {
    ln -sf Save/Tray1.plt tray.png
    writes_over_none pedigree Save --tray 3 --cell 4,2 -o tray.png &&
        said "cannot write tray.png: it is a tray file of plant-breeder"
}
case_pedigree_names_the_history() {
    ln -sf Save/History.db history.png
    writes_over_none pedigree Save --tray 3 --cell 4,2 -o history.png &&
        said "cannot write history.png: it is the history Save/History.db itself"
}
# A file of the folder under its own name is no PNG picture: bad usage, nothing read.
case_pedigree_over_history_by_name() {
    local before
    fresh_save
    before=$(sums Save/*)
    "$TOOL" pedigree Save --tray 3 --cell 4,2 -o Save/History.db >out.txt 2>err.txt
    [ $? -eq 2 ] && same_files "$before" Save/* &&
        said "Save/History.db: plant-tool writes PNG and SVG pictures only; name the output .png or .svg"
}

# put writes only a whole tray file, and only a code that reads: the rest is refused.
case_put_into_history() {
    writes_over_none put Save/History.db --cell 1,1 "$(cat code.txt)" &&
        said "plant-tool put: Save/History.db is damaged at byte"
}
case_put_damaged_code() {
    writes_over_none put Save/Tray0.plt --cell 1,1 "$(sed 's/^\(.\{40\}\)./\1=/' code.txt)" &&
        said "plant-tool put: the plant code is damaged at character 41"
}
case_code_leaves_the_folder() {
    fresh_save
    reads_changing_nothing Save "$TOOL" code Save/Tray3.plt --cell 4,2 && cmp -s out.txt code.txt
}

# info_counts TRAY: info reaches a verdict on every plant of the tray. Its counting is bounded
# by steps, not by the clock, so a plant that lists itself over and over ends in a verdict
# ("more than N") instead of a walk of minutes; the timeout only keeps a fault from hanging
# the suite. bench/tool_info.sh times it beside render.
info_counts() {
    timeout 120 "$TOOL" info "$1" >out.txt 2>err.txt && [ "$(wc -l <out.txt)" -eq 71 ]
}
case_info_trunk_listing_itself_3000_times() {
    "$ODD_TRAY" trunk.plt self-trunk 3000 0.4 && info_counts trunk.plt &&
        grep -qx "cell 0,0: more than 1000000 segments, 1 chromosome reachable (0), 1 expressed (0), largest lengthScale 0.400000006" out.txt
}
case_info_1mb_tray_of_self_loops() {
    "$ODD_TRAY" loops.plt self-loops 1048576 0.55 && info_counts loops.plt &&
        [ "$(stat -c %s loops.plt)" = 1048576 ] && [ "$(grep -c "more than 1000000 segments" out.txt)" = 70 ]
}

# reads_changing_nothing FOLDER COMMAND...: the command, run as given, leaves every file of
# the folder as it was and makes none.
reads_changing_nothing() {
    local folder=$1 before names
    shift
    before=$(sums "$folder"/*)
    names=$(ls "$folder")
    "$@" >out.txt 2>err.txt && same_files "$before" "$folder"/* && [ "$(ls "$folder")" = "$names" ]
}
case_history_leaves_log_and_index() {
    fresh_save
    reads_changing_nothing Save "$TOOL" history Save && [ "$(tail -n1 out.txt)" = "$LAST_STEP" ]
}
case_pedigree_leaves_log_and_index() {
    fresh_save
    reads_changing_nothing Save "$TOOL" pedigree Save --tray 3 --cell 4,2 -o here.png &&
        cmp -s here.png tree.png
}
# A history and its log copied without the index, which SQLite would make to read them.
copy_without_index() {
    rm -rf "$1"
    mkdir "$1"
    cp used/History.db used/History.db-wal "$1"/
}
case_history_log_without_index() {
    copy_without_index bare && reads_changing_nothing bare "$TOOL" history bare &&
        [ "$(tail -n1 out.txt)" = "$LAST_STEP" ]
}
# The same in a folder the user may not write, as the user nobody when this runs as root.
case_history_read_only_folder() {
    [ "${as_user[0]:-}" = skip ] && { echo "    (skipped: nobody cannot run the tool)"; return 0; }
    copy_without_index locked && chmod 555 locked && chmod 444 locked/* &&
        reads_changing_nothing locked "${as_user[@]}" "$TOOL" history locked &&
        [ "$(tail -n1 out.txt)" = "$LAST_STEP" ]
}
case_pedigree_read_only_folder() {
    [ "${as_user[0]:-}" = skip ] && return 0
    mkdir -p pictures && chmod 777 pictures
    copy_without_index locked && chmod 555 locked && chmod 444 locked/* &&
        reads_changing_nothing locked "${as_user[@]}" "$TOOL" pedigree locked --tray 3 \
            --cell 4,2 -o pictures/tree.png && cmp -s pictures/tree.png tree.png
}
# A closed history whose fifth step's row cannot be read: the rest is listed.
damaged_history() {
    copy_without_index damaged && sqlite3 damaged/History.db "PRAGMA journal_mode = DELETE" >/dev/null &&
        "$CORRUPT_ROW" damaged/History.db 5
}
case_history_past_a_damaged_row() {
    damaged_history || return 1
    "$TOOL" history damaged >out.txt 2>err.txt || return 1
    [ "$(grep -c . out.txt)" = $(($(grep -c . steps.txt) - 1)) ] && ! grep -q "^5  " out.txt &&
        [ "$(tail -n1 out.txt)" = "$LAST_STEP" ] &&
        [ "$(cat err.txt)" = "plant-tool history: damaged/History.db: left out step 5: database disk image is malformed" ]
}
case_pedigree_past_a_damaged_row() {
    damaged_history || return 1
    "$TOOL" pedigree damaged --tray 3 --cell 4,2 -o damaged.png 2>err.txt && cmp -s damaged.png tree.png
}

ROWS=(
    render_over_history render_over_tray pedigree_over_tray pedigree_names_the_history
    pedigree_over_history_by_name
    info_trunk_listing_itself_3000_times info_1mb_tray_of_self_loops
    history_leaves_log_and_index pedigree_leaves_log_and_index history_log_without_index
    history_read_only_folder pedigree_read_only_folder history_past_a_damaged_row
    pedigree_past_a_damaged_row put_into_history put_damaged_code code_leaves_the_folder
)
failed=()
for row in "${ROWS[@]/#/case_}"; do
    : >err.txt
    if "$row"; then
        echo "  passed: ${row#case_}"
    else
        echo "  FAILED: ${row#case_}: $(head -c 300 err.txt 2>/dev/null)"
        failed+=("${row#case_}")
    fi
done
# The read-only folders go again with the rest of the scratch folder.
chmod -R u+w "$WORK"
[ ${#failed[@]} -eq 0 ] || fail "${#failed[@]} cases failed: ${failed[*]}"
echo "plant-tool beside a used Save folder: every case passed"
