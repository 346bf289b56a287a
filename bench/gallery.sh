#!/usr/bin/env bash
# Times plant-tool gallery on a Save folder of the program's ten first trays for a fixed
# clock, bred, mutated and pasted into, with an album of 50 (tests/e2e/gallery_save.cpp),
# side by side in one run with plant-tool sheet of the same folder as a PNG and as an SVG, and
# then a second gallery run on the unchanged folder; prints the gallery's pages, files and
# bytes, and, where /dev/shm is a folder in memory, a first run there, which tells the disk's
# share. PLANT_TOOL=PATH times another build of the tool; KEPT=N keeps another album size.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target plant-tool gallery-save >/dev/null
tool=${PLANT_TOOL:-build/plant-tool}
work=$(mktemp -d)
memory=""
[ -d /dev/shm ] && [ -w /dev/shm ] && memory=$(mktemp -d /dev/shm/gallery-bench.XXXXXX)
trap 'rm -rf "$work" ${memory:+"$memory"}' EXIT
mkdir "$work/Save"
build/tests/gallery-save 1767225600 "$work/Save" "${KEPT:-50}"

milliseconds() {
    local start
    start=$(date +%s%N)
    "$@" >/dev/null
    echo $((($(date +%s%N) - start) / 1000000))
}
bytes() { du -sb "$1" | cut -f1; }

sheet_png=$(milliseconds "$tool" sheet "$work/Save" -o "$work/sheet.png")
sheet_svg=$(milliseconds "$tool" sheet "$work/Save" -o "$work/sheet.svg")
first=$(milliseconds "$tool" gallery "$work/Save" -o "$work/site")
second=$(milliseconds "$tool" gallery "$work/Save" -o "$work/site")
[ -n "$memory" ] && in_memory=$(milliseconds "$tool" gallery "$work/Save" -o "$memory/site")
pages=$(find "$work/site" -name '*.html' | wc -l)
files=$(find "$work/site" -type f | wc -l)
plants=$(find "$work/site/plants" -name '*.html' | wc -l)
album=$(grep -o '<li><a href="plants/' "$work/site/index.html" | wc -l)
printf 'cores: %d; album: %d entries\n' "$(nproc)" "${KEPT:-50}"
printf '%-34s %7d ms  %12d bytes\n' "sheet, PNG" "$sheet_png" "$(bytes "$work/sheet.png")"
printf '%-34s %7d ms  %12d bytes\n' "sheet, SVG" "$sheet_svg" "$(bytes "$work/sheet.svg")"
printf '%-34s %7d ms  %12d bytes  %d pages (%d plants), %d files\n' "gallery, first run" "$first" \
    "$(bytes "$work/site")" "$pages" "$plants" "$files"
[ -n "$memory" ] && printf '%-34s %7d ms\n' "gallery, first run into /dev/shm" "$in_memory"
printf '%-34s %7d ms  (%s)\n' "gallery, again on the unchanged folder" "$second" \
    "$("$tool" gallery "$work/Save" -o "$work/site" | sed 's/^[^:]*: //')"
printf 'links on the index: %d (700 tray cells and the album)\n' "$album"
