#!/usr/bin/env bash
# The end-to-end benchmark: the real program under an X server of its own, driven with
# xdotool and timed by a preloaded library that stamps every frame it puts on the screen.
# Prints medians of several runs: the end of the library's set-up to the first frame and to
# the complete tray (the first frame that shows the picture the screen settles on),
# breeding, refilling, enlarging and zooming from the completing key or button to the frame
# that shows their outcome and to the complete picture, how long B, M and W on a parent that
# never finishes drawing hold the frame loop, the processor the idle tray view takes, and
# the help screen over it, and the first key after idling. Each figure stands beside its goal.
#
#   bench/e2e/run.sh [--runs=N] [--only=TEXT] [--idle-seconds=S] [--display=N] [--program=PATH]...
#
# --only keeps the corpus trays whose name holds TEXT ("worst", "gen 30"); the random
# start-up and the never-ending parent are always measured. --display=N puts the X server on display :N (by default
# the first free one). --program times another build of the program (an older one, for a
# comparison) in place of build/plant-breeder; given more than once, the programs take turns
# within each run and every row shows each one's median, in the order given. An input is timed from the moment xdotool returns after sending it,
# so a figure is short by the little time xdotool takes to exit. The first run breeds the
# drawing benchmark's corpus (minutes on every core) into the build directory.
set -u
caller=$(pwd)
cd "$(dirname "$0")/../.."
root=$(pwd)

runs=5
only=""
idle_seconds=3
display=""
programs=()
for arg; do
    case $arg in
    --runs=*) runs=${arg#*=} ;;
    --only=*) only=${arg#*=} ;;
    --idle-seconds=*) idle_seconds=${arg#*=} ;;
    --display=*) display=${arg#*=} ;;
    --program=*) programs+=("$(cd "$caller" && readlink -f "${arg#*=}")") ;;
    *)
        sed -n '2,19s/^# \{0,1\}//p' "$0" >&2
        exit 2
        ;;
    esac
done
[ ${#programs[@]} -gt 0 ] || programs=("$root/build/plant-breeder")
program=${programs[0]}
# The program being timed, as its index in programs: every figure is noted under it.
timed=0

. scripts/deps.sh
ensure_packages "${PLANT_BREEDER_PACKAGES[@]}" || exit 1
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build build -j"$(nproc)" --target plant-breeder frame-clock corpus-tray \
        hanging-tray >/dev/null ||
    exit 1
clock_library=$root/build/bench/libframe-clock.so
corpus_cache=$root/build/bench/draw-bench-corpus.bin
trays=$root/build/bench/e2e-trays
. tests/e2e/input.sh

. scripts/xserver.sh

scratch=$(mktemp -d)
pid=""
xdotool_pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xdotool_pid" ] && kill "$xdotool_pid" 2>/dev/null
    stop_xserver
    rm -rf "$scratch"
}
trap cleanup EXIT
die() {
    echo "e2e bench: $*" >&2
    exit 1
}

# The corpus trays as tray files, with the cells of each tray's two bushiest plants.
mkdir -p "$trays"
names=()
while read -r index name; do
    [ -n "$only" ] && [[ $name != *"$only"* ]] && continue
    file="$trays/tray$index.plt"
    [ -s "$file" ] && [ -s "$file.parents" ] ||
        build/bench/corpus-tray "$corpus_cache" "$index" "$file" >"$file.parents" ||
        die "could not write corpus tray $index"
    names[index]=$name
done < <(build/bench/corpus-tray "$corpus_cache" list)

# Tray 0 with a plant that never finishes drawing at cell (0,0), parent 1's cell at start.
hanging=$trays/hanging.plt
build/tests/hanging-tray "$hanging" 4 0.95 20 some || die "could not write the hanging tray"

# A screen of our own, as the tests have it.
start_xserver "$display" || die "Xvfb did not start"

now() { echo "${EPOCHREALTIME/./}"; }

# An xdotool that stays running and takes its commands one line at a time: a key sent through
# it is timed from just before the line is written, with no process to start in between, so
# a program that answers before a fresh xdotool could exit is still timed from its key.
mkfifo "$scratch/xdotool"
xdotool - <"$scratch/xdotool" >/dev/null 2>&1 &
xdotool_pid=$!
exec 7>"$scratch/xdotool"

# start TRAYFILE: the program in a fresh directory, Save/Tray0.plt from TRAYFILE when given.
start() {
    work=$(mktemp -d -p "$scratch")
    mkdir "$work/Save"
    [ -n "$1" ] && cp "$1" "$work/Save/Tray0.plt"
    log=$work/clock.log
    : >"$log"
    (cd "$work" && FRAME_CLOCK_LOG="$log" LD_PRELOAD="$clock_library" exec "$program" \
        >program.log 2>&1) &
    pid=$!
    for _ in $(seq 600); do
        grep -q '^frame' "$log" && return 0
        kill -0 "$pid" 2>/dev/null || die "the program ended: $(cat "$work/program.log")"
        sleep 0.05
    done
    die "no first frame within 30 s"
}

stop() {
    local _
    for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || break
        hold_key Escape
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
    rm -rf "$work"
}

# Milliseconds from the end of the library's set-up to the first frame.
first_frame_ms() {
    awk '$1 == "setup" { setup = $2 } $1 == "frame" && setup { printf "%.1f\n", ($2 - setup) / 1000; exit }' "$log"
}

# outcome_ms SENT: milliseconds from SENT (microseconds) to the first later frame whose mode
# line differs from the frames before SENT; waits up to 30 s for that frame.
outcome_ms() {
    local _ ms
    for _ in $(seq 600); do
        ms=$(awk -v sent="$1" '$1 != "frame" { next }
            $2 <= sent { before = $3; next }
            $3 != before { printf "%.1f\n", ($2 - sent) / 1000; exit }' "$log")
        [ -n "$ms" ] && { echo "$ms"; return 0; }
        sleep 0.05
    done
    die "no frame showed the outcome within 30 s"
}

# Waits until the program has put no frame on the screen for a second: its drawings are
# whole or have given up.
wait_still() {
    local _ last
    for _ in $(seq 600); do
        last=$(awk '$1 == "frame" { t = $2 } END { print t }' "$log")
        [ -n "$last" ] && [ $(($(now) - last)) -ge 1000000 ] && return 0
        sleep 0.05
    done
    die "the screen did not settle within 30 s"
}

# complete_ms SINCE: milliseconds from SINCE (microseconds) to the first frame after it from
# which on every frame's grid is the one the screen settled on. The pointer must not move
# meanwhile: it is drawn into the frames.
complete_ms() {
    wait_still
    awk -v since="$1" '$1 == "frame" && $2 > since { n++; t[n] = $2; g[n] = $4 }
        END {
            if (!n) exit
            i = n
            while (i > 1 && g[i - 1] == g[n]) i--
            printf "%.1f\n", (t[i] - since) / 1000
        }' "$log"
}

setup_time() { awk '$1 == "setup" { print $2; exit }' "$log"; }

# Waits until whatever the last input started is done: a nudge of the pointer makes the
# program compose a frame once it is back in its loop.
nudge=1
settle() {
    local since _
    since=$(now)
    xdotool mousemove_relative -- "$nudge" 0
    nudge=$((-nudge))
    for _ in $(seq 600); do
        awk -v since="$since" '$1 == "frame" && $2 > since { found = 1 } END { exit !found }' \
            "$log" && return 0
        sleep 0.05
    done
    die "no frame for 30 s"
}

# The pointer waits where no frame's mode line can show it.
park() { xdotool mousemove 790 300; }

# timed_key KEY: sends the key down and prints when it was sent; then lets it go.
# Without --delay 0 xdotool waits 12 ms after sending before it returns.
timed_key() {
    xdotool keydown --delay 0 "$1"
    local sent
    sent=$(now)
    sleep 0.15
    xdotool keyup "$1"
    echo "$sent"
}

# timed_click X Y: presses there and prints when the button was let go.
timed_click() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    now
}

# timed_wheel X Y: one notch of the wheel up there; prints when it was sent. The notch goes
# through the xdotool that stays running, timed from just before: a fresh xdotool's click
# returns some 100 ms after its press, when a quick answer is already on the screen and a
# stamp taken then would see no frame after it.
timed_wheel() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    local sent
    sent=$(now)
    echo "click 4" >&7
    echo "$sent"
}

declare -A figures
note() { figures[$timed,$1]+="$2 "; }

# measure_commands PARENTS: breeding into tray 1, refilling tray 2, enlarging parent 1 and
# zooming 160 times into it, each timed to the frame that shows its outcome.
measure_commands() {
    local label=$1 c1 r1 c2 r2 sent
    read -r c1 r1 c2 r2 <"$2"
    xdotool mousemove $((c1 * 80 + 40)) $((r1 * 80 + 30))
    sleep 0.1
    hold_key z
    xdotool mousemove $((c2 * 80 + 40)) $((r2 * 80 + 30))
    sleep 0.1
    hold_key x
    park
    hold_key 1
    hold_key b
    settle
    sent=$(timed_key y)
    note "breed, $label" "$(outcome_ms "$sent")"
    note "breed complete, $label" "$(complete_ms "$sent")"
    settle

    hold_key 2
    hold_key r
    settle
    sent=$(timed_key y)
    note "refill, $label" "$(outcome_ms "$sent")"
    note "refill complete, $label" "$(complete_ms "$sent")"
    settle

    # Back to tray 0, drawn whole at start-up and unchanged since, whose parent 1 is
    # enlarged and then zoomed into.
    hold_key 0
    sent=$(timed_key space)
    note "space to a drawn tray complete, $label" "$(complete_ms "$sent")"
    settle
    sent=$(timed_click $((c1 * 80 + 40)) $((r1 * 80 + 30)))
    note "enlarge, $label" "$(outcome_ms "$sent")"
    note "enlarge complete, $label" "$(complete_ms "$sent")"
    settle
    # A click at (400, 420) zooms into the 5-pixel box around it: magnification 160.
    sent=$(timed_click 400 420)
    note "zoom x160, $label" "$(outcome_ms "$sent")"
    note "zoom x160 complete, $label" "$(complete_ms "$sent")"
    settle
    measure_wheel "$label"
}

# measure_wheel LABEL: from a zoomed view, one wheel notch up in each view: zoomed, then back
# to the whole plant, then fitted; ends in the tray view. In the zoomed view the mode's line
# stays as it was: only the complete picture is timed.
measure_wheel() {
    local label=$1 sent
    sent=$(timed_wheel 400 420)
    note "wheel in zoomed complete, $label" "$(complete_ms "$sent")"
    settle
    click 400 300 3
    settle
    sent=$(timed_wheel 400 420)
    note "wheel in enlarged, $label" "$(outcome_ms "$sent")"
    note "wheel in enlarged complete, $label" "$(complete_ms "$sent")"
    settle
    click 400 300 3
    settle
    hold_key f
    settle
    sent=$(timed_wheel 400 300)
    note "wheel in fitted, $label" "$(outcome_ms "$sent")"
    note "wheel in fitted complete, $label" "$(complete_ms "$sent")"
    settle
    click 400 300 3
    click 400 300 3
    settle
}

# The wheel on the random trays: the plant at cell (5,3), enlarged and zoomed as on the
# corpus trays.
measure_random_wheel() {
    click 440 270 1
    settle
    click 400 420 1
    settle
    measure_wheel "random trays"
}

# Processor time of the program over idle_seconds on the screen it shows, in % of one core.
idle_percent() {
    park
    sleep 1
    local ticks=$(getconf CLK_TCK) before after
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep "$idle_seconds"
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    awk -v t=$((after - before)) -v hz="$ticks" -v s="$idle_seconds" \
        'BEGIN { printf "%.1f\n", 100 * t / hz / s }'
}

# The same while a message shows and fades: U with nothing to undo says so for three
# seconds, each fade step one more frame.
idle_with_message_percent() {
    park
    sleep 1
    local ticks=$(getconf CLK_TCK) before after
    timed_key u >/dev/null
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 3
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    awk -v t=$((after - before)) -v hz="$ticks" \
        'BEGIN { printf "%.1f\n", 100 * t / hz / 3 }'
}

# The first key after idling: B, once the tray view has composed nothing for longer than the
# program waits before it sleeps, from its press to the frame that shows the breed prompt.
first_key_after_idle_ms() {
    park
    sleep 2
    local sent=${EPOCHREALTIME/./}
    echo "keydown b" >&7
    sleep 0.15
    echo "keyup b" >&7
    outcome_ms "$sent"
    hold_key n
    settle
}

# B (both parents the never-ending plant), M and W, each from its Y to the frame that shows
# the outcome: as long as the command holds the frame loop, its drawings left growing.
measure_waits() {
    local command sent
    xdotool mousemove 40 30
    sleep 0.1
    hold_key x
    park
    for command in b m w; do
        hold_key "$command"
        settle
        sent=$(timed_key y)
        note "$command on a never-ending parent" "$(outcome_ms "$sent")"
        settle
    done
}

is_command_tray() { [[ $1 == *"gen 10" || $1 == *"gen 30" || $1 == "worst case" ]]; }

# Runs take turns across the trays, so a busy moment of the machine spreads over all rows.
# With two programs or more, each run times each of them in turn.
for run in $(seq "$runs"); do
  for timed in "${!programs[@]}"; do
    program=${programs[timed]}
    echo "run $run of $runs: $program" >&2
    start ""
    note "start-up, random trays" "$(first_frame_ms)"
    note "start-up complete, random trays" "$(complete_ms "$(setup_time)")"
    note "idle in the tray view" "$(idle_percent)"
    note "first key after idling" "$(first_key_after_idle_ms)"
    hold_key h
    note "idle on the help screen" "$(idle_percent)"
    hold_key h
    note "idle with a message fading" "$(idle_with_message_percent)"
    note "idle after the message" "$(idle_percent)"
    measure_random_wheel
    stop
    start "$hanging"
    measure_waits
    stop
    for index in "${!names[@]}"; do
        name=${names[index]}
        start "$trays/tray$index.plt"
        note "start-up, $name" "$(first_frame_ms)"
        note "start-up complete, $name" "$(complete_ms "$(setup_time)")"
        is_command_tray "$name" && measure_commands "$name" "$trays/tray$index.plt.parents"
        stop
    done
  done
done

# median VALUES...: the middle value (the mean of the two middle ones for an even count).
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# row WHAT TARGET UNIT: each program's median, the target, and the first program's runs.
row() {
    local what=$1 target=$2 unit=$3 values p medians="" sorted=""
    [ -n "${figures[0,$what]:-}" ] || return 0
    for p in "${!programs[@]}"; do
        read -r -a values <<<"${figures[$p,$what]:-}"
        medians+=$(printf "%9s " "$([ ${#values[@]} -gt 0 ] && median "${values[@]}")")
        [ "$p" = 0 ] && sorted=$(printf '%s\n' "${values[@]}" | sort -g | tr '\n' ' ')
    done
    printf "%-42s %s%-4s %9s  %s\n" "$what" "$medians" "$unit" "$target" "$sorted"
}

echo
echo "end-to-end: median of $runs runs; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
for p in "${!programs[@]}"; do echo "program $((p + 1)): ${programs[p]}"; done
printf "%-42s %s%-4s %9s  %s\n" "what" "$(for p in "${!programs[@]}"; do printf "%9s " "median $((p + 1))"; done)" "" "target" "program 1's runs, sorted"
row "start-up, random trays" 33 ms
for index in "${!names[@]}"; do row "start-up, ${names[index]}" 50 ms; done
# The complete picture's targets: a frame at 60 Hz where the user waits on a change of one
# picture, more where a whole tray of bushy plants is drawn.
complete_target() {
    case $1,$2 in
    start-up,random*) echo 25 ;;
    start-up,worst*) echo 100 ;;
    start-up,*) echo 40 ;;
    breed,worst*) echo 150 ;;
    "zoom x160",worst*) echo 40 ;;
    breed,*) echo 25 ;;
    *) echo 16 ;;
    esac
}
row "start-up complete, random trays" "$(complete_target start-up random)" ms
for index in "${!names[@]}"; do
    row "start-up complete, ${names[index]}" "$(complete_target start-up "${names[index]}")" ms
done
for index in "${!names[@]}"; do
    row "space to a drawn tray complete, ${names[index]}" 16 ms
done
row "wheel in zoomed complete, random trays" 16 ms
for index in "${!names[@]}"; do
    row "wheel in zoomed complete, ${names[index]}" 16 ms
done
for command in "wheel in enlarged" "wheel in fitted"; do
    row "$command, random trays" 50 ms
    row "$command complete, random trays" 16 ms
done
for command in breed refill enlarge "zoom x160" "wheel in enlarged" "wheel in fitted"; do
    for index in "${!names[@]}"; do
        row "$command, ${names[index]}" 50 ms
        row "$command complete, ${names[index]}" "$(complete_target "$command" "${names[index]}")" ms
    done
done
# No command holds the frame loop longer than B's drawing budget of 500 ms.
for command in b m w; do row "$command on a never-ending parent" 520 ms; done
# Idle, the program sleeps with the library's input thread stopped: its floor is 0.2%, and the
# first key after idling wakes it at once.
row "idle in the tray view" 0.5 "%"
row "idle on the help screen" 0.5 "%"
row "idle with a message fading" 5 "%"
row "idle after the message" 0.5 "%"
row "first key after idling" 2 ms
