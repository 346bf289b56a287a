#!/usr/bin/env bash
# Installs what is missing, builds plant-breeder and starts it from data/.
set -eu
cd "$(dirname "$0")"
. scripts/deps.sh
ensure_packages "${PLANT_BREEDER_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target plant-breeder title
# The build writes only into build/; the title picture is copied next to the trays here.
cp -f build/Title.tga data/Title.tga
cd data
# Its words go to the program: ./run.sh --scale 1, ./run.sh --fullscreen.
exec ../build/plant-breeder "$@"
