# A run that starts without Save/ keeps to that: a Save/ made while it runs, even one that
# another copy holds the lock of, is neither read nor written, and the run ends as a run
# without Save/ does: with status 0, having said only that its trays are not kept.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
"$BUILD_DIR/tests/hanging-tray" theirs.plt 4 0.95 20 some || fail "could not write a tray file"

# Every name, size, time stamp and content in Save/.
snapshot() { (cd "$WORK" && find Save -printf '%p %s %T@\n' | sort && cat Save/* 2>/dev/null | md5sum); }

# make_save_folder: Save/ as someone else leaves it, with two trays of theirs.
make_save_folder() {
    mkdir Save
    cp theirs.plt Save/Tray0.plt
    cp theirs.plt Save/Tray7.plt
}

# when Save/ appears
while read -r when; do
    rm -rf Save Title.tga
    case $when in
    during-the-title) cp "$BUILD_DIR/Title.tga" . ;;
    esac
    start_program
    case $when in
    during-the-title) wait_until up lit "$WORK/up.png" || fail "no title picture came" ;;
    *) wait_for_first_frame ;;
    esac
    make_save_folder
    case $when in
    locked-by-another-copy)
        # The lock a copy of the program takes, held here on descriptor 9 of this shell.
        exec 9<Save
        flock --exclusive --nonblock 9 || fail "could not lock Save/"
        ;;
    esac
    before=$(snapshot)
    # A key ends the title wait; elsewhere it is no command.
    hold_key a
    sleep 1
    quit_program
    status=$?
    exec 9<&-
    [ "$status" -eq 0 ] || fail "Save/ made $when: exit status $status"
    said_only_no_save_warning
    [ "$(snapshot)" = "$before" ] ||
        fail "Save/ made $when was written: $(diff <(echo "$before") <(snapshot))"
    echo "Save/ made $when: nothing read or written, only the warning, status 0"
done <<'CASES'
after-the-first-frame
locked-by-another-copy
during-the-title
CASES
