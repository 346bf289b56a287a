# Saves that cannot be done whole: a read-only tray file is skipped with its bytes and mode
# kept, a tray that cannot be written is named, every other tray is still written, and the
# program then ends with status 1.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
mkdir Save

# Each tray file's inode: a tray written anew is renamed over its old file and so gets a
# new one, even when its bytes are the same.
inodes() { stat -c '%n %i' Save/Tray*.plt; }
# written_anew T: whether tray T's file changed inode since $before.
written_anew() {
    [ "$(grep "^Save/Tray$1.plt " <<<"$before")" != "$(stat -c '%n %i' "Save/Tray$1.plt")" ]
}

# A first run fills Save/, so every later tray file has something to lose.
start_program '@2026-01-01 00:00:00'
wait_for_first_frame
quit_program || fail "the first run ended with status $?"
mkdir first
cp -p Save/Tray*.plt first/

# A tray whose temporary file's name is taken by a folder with something in it cannot be
# written, for root as well; the other nine are.
mkdir Save/Tray5.plt.tmp
touch Save/Tray5.plt.tmp/someone-elses
before=$(inodes)
start_program '@2026-02-02 00:00:00'
wait_for_first_frame
# Files touched from outside during the run: an unchanged tray would not be written.
touch Save/Tray*.plt
quit_program
status=$?
[ "$status" -eq 1 ] || fail "a failed save ended with status $status, not 1"
[ "$(cat program.log)" = "Tray 5 could not be saved to Save/Tray5.plt: File exists" ] ||
    fail "the failed save said: $(cat program.log)"
cmp -s Save/Tray5.plt first/Tray5.plt || fail "the tray that was not written lost its old file"
[ -e Save/Tray5.plt.tmp/someone-elses ] || fail "the folder in the way was changed"
for t in 0 1 2 3 4 6 7 8 9; do
    written_anew "$t" || fail "tray $t was not written"
    "$BUILD_DIR/plant-tool" info "Save/Tray$t.plt" >/dev/null || fail "tray $t is not sound"
done
rm -r Save/Tray5.plt.tmp
echo "a failed save: the others written, status 1"

# A read-only tray file. Root may write any file whatever its mode, so the program then
# runs as the user nobody, owner of the folder and of the tray files.
cp -p Save/Tray*.plt first/
chmod 0444 Save/Tray2.plt
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$WORK" Save Save/*
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${as_user[@]}" test -x "$PROGRAM" || {
        echo "SKIP: the user nobody cannot run $PROGRAM, so a read-only file cannot be tried as root"
        exit 0
    }
fi
before=$(inodes)
start_as "${as_user[@]}" "$PROGRAM"
wait_for_first_frame
touch Save/Tray*.plt
quit_program
status=$?
[ "$status" -eq 1 ] || fail "a skipped read-only tray ended with status $status, not 1"
[ "$(cat program.log)" = "Tray 2 could not be saved to Save/Tray2.plt: Permission denied" ] ||
    fail "the skipped tray was not named: $(cat program.log)"
cmp -s Save/Tray2.plt first/Tray2.plt || fail "the read-only tray file was changed"
[ "$(stat -c %a Save/Tray2.plt)" = 444 ] || fail "the read-only tray file lost its mode"
for t in 0 1 3 4 5 6 7 8 9; do
    written_anew "$t" || fail "tray $t was not written"
done
[ "$(ls Save | grep -v '^History\.db' | wc -l)" -eq 10 ] || fail "files left in Save/: $(ls Save)"
echo "a read-only tray file: skipped and named, bytes and mode kept, status 1"
