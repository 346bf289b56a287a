#!/usr/bin/env bash
# The real program against each hostile clipboard client for a while, on a virtual X server
# of its own: the largest memory (RSS) it takes and the longest pass of its frame loop (from
# the end of one frame wait to the start of the next) while the client runs, beside the
# same program left alone as long.
#
#   bench/clipboard_hostile.sh [--seconds=S] [--program=PATH]
#
# The owners are asked with I once a second; the flood follows a K over an ordinary plant;
# the many requests follow a K over a plant whose code is about 15.5 MB.
set -eu
caller=$(pwd)
cd "$(dirname "$0")/.."
seconds=30
program=$(pwd)/build/plant-breeder
for arg in "$@"; do
    case "$arg" in
    --seconds=*) seconds=${arg#--seconds=} ;;
    --program=*) program=$(cd "$caller" && readlink -f "${arg#--program=}") ;;
    *)
        sed -n '2,10s/^# \{0,1\}//p' "$0" >&2
        exit 2
        ;;
    esac
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target plant-breeder frame-clock hostile-clipboard random-trays \
    long-plant-tray >/dev/null
hostile=$(pwd)/build/tests/hostile-clipboard
clock_library=$(pwd)/build/bench/libframe-clock.so

work=$(mktemp -d)
app=""
client=""
. scripts/xserver.sh
finish() {
    [ -n "$client" ] && kill "$client" 2>/dev/null
    [ -n "$app" ] && kill "$app" 2>/dev/null
    stop_xserver
    rm -rf "$work"
}
trap finish EXIT
start_xserver || { echo "Xvfb did not start" >&2; exit 1; }

mkdir "$work/trays"
build/tests/random-trays 20260103 "$work/trays"
build/bench/long-plant-tray "$work/long.plt" 15000000

rss_kb() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
key_over() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool keydown "$3"
    sleep 0.15
    xdotool keyup "$3"
}

# run NAME TRAY KEY CLIENT...: starts the program with TRAY as tray 0, presses KEY over cell
# (0,0) when it is K, starts the client and, for an owner, presses I there once a second.
run() {
    local name=$1 tray=$2 first=$3
    shift 3
    rm -rf "$work/run"
    mkdir -p "$work/run/Save"
    cp "$tray" "$work/run/Save/Tray0.plt"
    local log=$work/run/frames.log
    (cd "$work/run" && FRAME_CLOCK_LOG="$log" LD_PRELOAD="$clock_library" exec "$program" \
        >/dev/null 2>&1) &
    app=$!
    # Started and settled: the first frame, then a few quiet seconds.
    for _ in $(seq 600); do
        grep -q '^frame' "$log" 2>/dev/null && break
        sleep 0.1
    done
    sleep 3
    [ "$first" = k ] && key_over 40 40 k && sleep 2
    local before started
    before=$(rss_kb $app)
    client=""
    if [ $# -gt 0 ]; then
        "$hostile" "$@" >/dev/null 2>&1 &
        client=$!
        sleep 0.5
    fi
    started=$(date +%s%6N)
    local largest=$before rss end=$(($(date +%s) + seconds)) next_i=0
    while [ "$(date +%s)" -lt "$end" ]; do
        case ${1:-} in
        owner-*)
            if [ "$(date +%s)" -ge "$next_i" ]; then
                key_over 40 40 i
                next_i=$(($(date +%s) + 1))
            fi
            ;;
        esac
        rss=$(rss_kb $app)
        [ "$rss" -gt "$largest" ] && largest=$rss
        sleep 0.2
    done
    local gap
    gap=$(awk -v since="$started" '$1 == "gap" && $2 > since && $3 > g { g = $3 } END { print g + 0 }' "$log")
    [ -n "$client" ] && kill "$client" 2>/dev/null && wait "$client" 2>/dev/null || true
    client=""
    alive=yes
    kill -0 $app 2>/dev/null || alive=no
    kill $app 2>/dev/null || true
    wait $app 2>/dev/null || true
    app=""
    # Passes under 1 ms are not logged.
    local pass="< 1"
    [ "$gap" -gt 0 ] && pass=$(awk -v g="$gap" 'BEGIN { printf "%.1f", g / 1000 }')
    printf '%-34s %10d %10d %10s   %s\n' "$name" $((before / 1024)) $((largest / 1024)) "$pass" "$alive"
}

printf '%s s each\n' "$seconds"
printf '%-34s %10s %10s %10s   %s\n' "client" "RSS MB" "max MB" "pass ms" "alive"
run "none (alone)" "$work/trays/Tray0.plt" -
run "owner: 130 MB at once" "$work/trays/Tray0.plt" - owner-huge 130000000
run "owner: pieces without end" "$work/trays/Tray0.plt" - owner-endless
run "flood of requests after K" "$work/trays/Tray0.plt" k flood
run "300 requests, 15.5 MB code" "$work/long.plt" k many 300
run "none (alone), 15.5 MB code" "$work/long.plt" k
