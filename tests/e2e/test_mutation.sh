#!/usr/bin/env bash
# Mutation with real input: the strength with ] and [, M and W with their prompts, Y, and an
# undo of a mutation; then the saved trays are checked against parent 1, chromosome by
# chromosome, and the undone tray's file byte for byte.
. "$(dirname "$0")/lib.sh"

tools=$BUILD_DIR/tests
mkdir "$WORK/Save"
"$tools/random-trays" 777 "$WORK/Save" || fail "could not write the trays"
rm -f "$WORK/Save/Refill.plt"
cp "$WORK/Save/Tray7.plt" "$WORK/tray7-before.plt"

prompt() { shows_text "$1" 4 568 "$2"; }
tray_line() { shows_text "$1" 4 588 "Tray: $2"; }

start_program
park_pointer
wait_until start tray_line start "0->0" || fail "no first frame"

# Parent 1 at cell (3, 2) of tray 0. The library learns where the pointer is from its motion
# alone, so it moves twice inside the cell before Z.
point 270 190
point 280 200
hold_key z
park_pointer
wait_until marked eval '[ "$(colour marked 240 160)" = FF0000 ]' ||
    fail "parent 1 is not marked at cell (3, 2)"
hold_key bracketright
wait_until stronger says stronger "Mutation strength 3: each mutant carries 3 changes" ||
    fail "] did not say the new strength"

hold_key 4
hold_key m
wait_until asked prompt asked "Mutate parent 1 into tray 4 at strength 3? (Y/N)" ||
    fail "no mutation prompt naming tray 4 and strength 3"
# Parent 1's frame flickers in red and green; parent 2's at (1, 0) stays blue.
greens=()
for _ in 1 2 3 4 5; do
    screenshot "$WORK/flicker.png"
    c=$(colour flicker 240 160)
    [ "${c:0:2}" = FF ] && [ "${c:4:2}" = 00 ] || fail "parent 1's frame is $c, not red"
    [ "$(colour flicker 80 0)" = 0000FF ] || fail "parent 2's frame is not steady blue"
    greens+=("${c:2:2}")
    sleep 0.05
done
[ "$(printf '%s\n' "${greens[@]}" | sort -u | wc -l)" -gt 1 ] ||
    fail "parent 1's frame does not flicker: ${greens[*]}"
hold_key y
wait_until mutated tray_line mutated "4->4" || fail "the mutants' tray is not on show"

# A sweep into tray 6, asked with the strength keys in between: they act in the prompt too.
hold_key 6
hold_key w
wait_until sweep prompt sweep "Sweep parent 1 into tray 6 at strengths 1 to 7, row by row? (Y/N)" ||
    fail "no sweep prompt"
for _ in 1 2 3; do hold_key bracketleft; done
wait_until least says least "Mutation strength 1 is the least" || fail "[ went below 1"
hold_key y
wait_until swept tray_line swept "6->6" || fail "the sweep's tray is not on show"

# M at strength 1 into tray 7, then N on a second prompt, then U: tray 7 as it was.
hold_key 7
hold_key m
wait_until asked1 prompt asked1 "Mutate parent 1 into tray 7 at strength 1? (Y/N)" ||
    fail "the prompt does not show strength 1"
hold_key y
wait_until into7 tray_line into7 "7->7" || fail "tray 7 not on show"
hold_key m
wait_until again prompt again "Mutate parent 1 into tray 7 at strength 1? (Y/N)" ||
    fail "no second prompt"
hold_key n
hold_key u
wait_until undone says undone "Undid the mutation into tray 7 (2 steps left)" ||
    fail "U did not undo the mutation"

stop_program
"$tools/tray-check" mutants "$WORK/Save" 0 4 3 2 3 || fail "tray 4 is not 69 mutants of strength 3"
"$tools/tray-check" mutants "$WORK/Save" 0 6 3 2 0 || fail "tray 6 is not a sweep"
cmp -s "$WORK/Save/Tray7.plt" "$WORK/tray7-before.plt" ||
    fail "tray 7's file is not what it held before the undone mutation"
echo "mutation, sweep, strength and undo: passed"
