# Damage start-up does not read, bit rot in a genome and a step that cannot be read, with the
# real program: what is kept aside is the file as it was, the trays are never lost, and undo
# goes on working or says where it stops.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/history_lib.sh"
. "$(dirname "$0")/history_hazards.sh"

this_folder

# Twelve bytes flipped at the start of the step table's root page, which start-up does not
# read: the file is kept aside once it is met, the run goes on in memory, and the next run
# begins a new history without a word.
row_damage_after_start() {
    local root
    root=$(sqlite3 Save/History.db "SELECT rootpage FROM sqlite_master WHERE name = 'step'")
    perl -e 'open(F, "+<", $ARGV[0]) or exit 1; seek(F, $ARGV[1], 0); read(F, $d, 12);
        seek(F, $ARGV[1], 0); print F ($d ^ ("\xff" x 12)); close(F) or exit 1' \
        Save/History.db $(((root - 1) * 4096)) || fail "$row: could not damage the file"
    cp Save/History.db damaged.db
    start_program
    undo_works
    stop_program
    said_once "^Save/History.db is damaged (database disk image is malformed): kept as Save/History.db.damaged; this run keeps its history in memory$"
    # Start-up wrote only the header (switching to the log); the pages are as they were.
    cmp -s -i 100 Save/History.db.damaged damaged.db ||
        fail "$row: the damaged file was not kept as it was"
    [ -e Save/History.db ] && fail "$row: a history file was made after the damage"
    start_program
    shot_when "${row}_next" grid_is_file Save/Tray0.plt || fail "$row: the next run does not show the files"
    stop_program quiet
}

# first_genome STEP SIDE: the number of the first genome in one side of a step, read from
# its varints.
first_genome() {
    perl -e '$h = shift; $v = 0; $s = 0;
        while (length $h) { $b = hex(substr($h, 0, 2, "")); $v |= ($b & 127) << $s; $s += 7; last unless $b & 128 }
        print $v' "$(sqlite3 Save/History.db "SELECT hex($2) FROM step WHERE id = $1")"
}

# One bit flipped in the chromosomes of the plant the closed run's breeding replaced at tray
# 4 (0,0), the pages sound: U finds it out, the file goes aside, the screen says so, tray 4
# stays as shown and Escape writes no other plant into its file.
row_bit_rot() {
    local id
    id=$(first_genome 11 before)
    [ -n "$id" ] && [ "$id" -gt 0 ] || fail "$row: no genome to damage"
    sqlite3 Save/History.db "SELECT hex(chromosomes) FROM genome WHERE id = $id" |
        perl -ne 'chomp; substr($_, 2, 2) = sprintf("%02X", hex(substr($_, 2, 2)) ^ 1);
            print "UPDATE genome SET chromosomes = X\x27$_\x27 WHERE id = '"$id"';\n"' |
        sqlite3 Save/History.db || fail "$row: could not flip the bit"
    [ "$(sqlite3 Save/History.db "PRAGMA integrity_check")" = ok ] || fail "$row: the pages are not sound"
    cp Save/History.db rotted.db
    start_program
    shot_when "${row}_start" grid_is_file trays/Tray0.plt || fail "$row: tray 0 is not its file"
    hold_key u
    wait_until "${row}_undo" message_is "The history file was damaged and is kept aside: undo goes on from here" "$WORK/${row}_undo.png" ||
        fail "$row: the screen does not say the history was damaged"
    hold_key 4
    hold_key space
    shot_when "${row}_tray4" grid_is_file trays/Tray4.plt || fail "$row: tray 4 is not as shown before"
    stop_program
    said_once "^Save/History.db is damaged (genome $id: its chromosomes do not match their hash): kept as Save/History.db.damaged; this run keeps its history in memory$"
    cmp -s Save/Tray4.plt trays/Tray4.plt || fail "$row: tray 4's file changed"
    cmp -s -i 100 Save/History.db.damaged rotted.db || fail "$row: the damaged file was not kept as it was"
}

# A step row whose cells no longer fit its plants, the file sound: U says on the screen and
# on standard error that it goes past it, the history stays on, and a breeding made after it
# is kept through a kill.
row_unreadable_step() {
    sqlite3 Save/History.db "UPDATE step SET cells = x'00' WHERE id = 11" || fail "$row: could not change the row"
    start_program
    shot_when "${row}_start" grid_is_file trays/Tray0.plt || fail "$row: tray 0 is not its file"
    hold_key u
    wait_until "${row}_undo" message_is "Nothing to undo past unreadable step 11" "$WORK/${row}_undo.png" ||
        fail "$row: the screen does not say U went past the step"
    breed_on "${row}_bred"
    wait_for_steps 12
    kill_program
    said_once "^Save/History.db: step 11 cannot be read (its plants do not fit its cells): undo goes past it$"
    kept_through_kill "after the unreadable step"
}

run_rows damage_after_start bit_rot unreadable_step
echo "later damage, bit rot and an unreadable step: nothing lost: passed"
