# A build from a read-only copy of the source tree: configuring, building what gets
# installed and installing it all work, and not one file of the copy is made or changed.
set -u
SOURCE_DIR=$(readlink -f "${3:?usage: test_read_only_source.sh BUILD_DIR VERSION SOURCE_DIR}")
WORK=$(mktemp -d)
trap 'chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$WORK/source"
tar -C "$SOURCE_DIR" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$WORK/source" -xf - ||
    fail "could not copy the source tree"
# Built files the source tree's own runs may have left (ignored by git) do not come along.
rm -f "$WORK/source/data/Title.tga"
chmod -R a-w "$WORK/source"
# Root writes into read-only folders anyway, so every file is also listed before and after.
listing() { (cd "$WORK/source" && find . -printf '%p %s %T@\n' | sort); }
listing >"$WORK/before.txt"

cmake -S "$WORK/source" -B "$WORK/build" -DCMAKE_BUILD_TYPE=Release >"$WORK/log" 2>&1 &&
    cmake --build "$WORK/build" -j4 --target plant-breeder plant-tool title icons documents >>"$WORK/log" 2>&1 &&
    DESTDIR="$WORK/root" cmake --install "$WORK/build" --prefix /usr >>"$WORK/log" 2>&1 ||
    fail "the build from a read-only source failed: $(tail -n 20 "$WORK/log")"

listing >"$WORK/after.txt"
changes=$(diff "$WORK/before.txt" "$WORK/after.txt")
[ -z "$changes" ] || fail "the build wrote into the source tree: $changes"
[ -s "$WORK/build/Title.tga" ] || fail "no Title.tga in the build directory"
[ -s "$WORK/root/usr/share/plant-breeder/Title.tga" ] || fail "the title picture was not installed"
echo "built and installed from a read-only source tree, which stayed as it was"
