#!/usr/bin/env bash
# The real program against hostile clipboard clients: an owner answering 130 MB at once and
# one sending pieces without end are refused as too long while keys go on working; a client
# flooding requests after K leaves the keys working; a connection the server closes leaves
# the run going, K and I saying so, and Escape saving the tray with not a word on standard
# error; Escape ends the run while an owner is still sending.
. "$(dirname "$0")/lib.sh"

HOSTILE="$BUILD_DIR/tests/hostile-clipboard"
cd "$WORK" || exit 1
mkdir Save original
"$BUILD_DIR/tests/random-trays" 20260102 original || fail "could not make the trays"
cp original/Tray0.plt Save/Tray0.plt

CELL=(250 170) # cell 3,2
TOO_LONG="The clipboard's text is too long for a plant code: nothing pasted"
NO_ANSWER="The clipboard did not answer: nothing pasted"
# refused NAME: I ended in a refusal. Past the bound a text is over 127 MB, which a loaded X
# server may not take from the owner within the read's patience; the read is then given up
# on, a refusal as well. The bound itself is pinned by tests/clipboard/test_hostile_clipboard.
refused() { says "$1" "$TOO_LONG" || says "$1" "$NO_ANSWER"; }

# hostile HOW...: runs a hostile client as HOSTILE_PID; an owner is waited for until it holds
# the clipboard.
HOSTILE_PID=""
hostile() {
    "$HOSTILE" "$@" >"$WORK/hostile.out" 2>&1 &
    HOSTILE_PID=$!
    case $1 in owner-*) ;; *) return 0 ;; esac
    local _
    for _ in $(seq 100); do
        grep -q owner "$WORK/hostile.out" && return 0
        sleep 0.1
    done
    fail "the hostile owner did not take the clipboard: $(cat "$WORK/hostile.out")"
}
end_hostile() {
    [ -n "$HOSTILE_PID" ] || return 0
    kill "$HOSTILE_PID" 2>/dev/null
    wait "$HOSTILE_PID" 2>/dev/null
    HOSTILE_PID=""
}
trap 'end_hostile; cleanup' EXIT

start_program
wait_for_first_frame started

# Owners: I is refused as too long, and a digit pressed while the owner sends is taken.
digit=5
for owner in "owner-huge 130000000" owner-endless; do
    hostile $owner
    point "${CELL[@]}"
    hold_key i
    hold_key $digit
    wait_until "digit$digit" shows_text "digit$digit" 4 588 "Tray: 0->$digit" ||
        fail "$owner: the digit was not taken"
    wait_until "long$digit" refused "long$digit" || fail "$owner: no message"
    end_hostile
    digit=$((digit + 1))
done

# A flood of requests after K: the keys go on working.
point "${CELL[@]}"
hold_key k
wait_until copied says copied "Plant code copied" || fail "no message after K"
hostile flood
sleep 1
hold_key 7
wait_until flooded shows_text flooded 4 588 "Tray: 0->7" || fail "the flood stopped the keys"
end_hostile

# The server closes the program's clipboard connection: the run goes on, K and I say so.
hold_key k
wait_until recopied says recopied "Plant code copied" || fail "no message after the second K"
"$HOSTILE" kill-owner || fail "could not close the owner's connection"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended with its clipboard connection"
for k in k i; do
    hold_key $k
    wait_until "broken$k" says "broken$k" "No desktop clipboard: its connection to the display broke" ||
        fail "$k did not say that the connection broke"
done
hold_key 8
wait_until after shows_text after 4 588 "Tray: 0->8" || fail "no frame after the break"
stop_program quiet
cmp -s Save/Tray0.plt original/Tray0.plt || fail "tray 0 was not saved as it was"

# Escape while an owner sends without end.
start_program
wait_for_first_frame again
hostile owner-endless
point "${CELL[@]}"
hold_key i
stop_program quiet
end_hostile
echo "hostile owners and requestors refused, keys and Escape working, the run kept"
