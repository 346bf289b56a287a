# cmake --install into a scratch DESTDIR: every file in its place, a valid menu entry, manual
# pages that format without a warning, compressed files that are the same on every build,
# and both programs answering --help and --version from there without a display.
set -u
BUILD_DIR=$(readlink -f "${1:?usage: test_install.sh BUILD_DIR VERSION}")
VERSION=${2:?usage: test_install.sh BUILD_DIR VERSION}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$WORK/root" cmake --install "$BUILD_DIR" --prefix /opt/pb >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
ROOT="$WORK/root/opt/pb"

for f in games/plant-breeder bin/plant-tool share/plant-breeder/Title.tga \
    share/applications/plant-breeder.desktop \
    share/icons/hicolor/48x48/apps/plant-breeder.png \
    share/icons/hicolor/128x128/apps/plant-breeder.png \
    share/icons/hicolor/256x256/apps/plant-breeder.png \
    share/man/man6/plant-breeder.6.gz share/man/man1/plant-tool.1.gz \
    share/doc/plant-breeder/README.md share/doc/plant-breeder/copyright \
    share/doc/plant-breeder/changelog.gz share/lintian/overrides/plant-breeder; do
    [ -s "$ROOT/$f" ] || fail "$f was not installed"
done
[ -x "$ROOT/games/plant-breeder" ] && [ -x "$ROOT/bin/plant-tool" ] || fail "programs not executable"
[ -e "$ROOT/bin/plant-breeder" ] && fail "plant-breeder is in bin/ as well as in games/"
outside=$(find "$WORK/root" -mindepth 1 -maxdepth 2 ! -path "$WORK/root/opt" ! -path "$ROOT")
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

# Each icon is a PNG of its own size, and the title an 800 x 600 picture.
for size in 48 128 256; do
    got=$(identify -format '%m %wx%h' "$ROOT/share/icons/hicolor/${size}x$size/apps/plant-breeder.png")
    [ "$got" = "PNG ${size}x$size" ] || fail "the ${size} pixel icon is '$got'"
    colours=$(identify -format '%k' "$ROOT/share/icons/hicolor/${size}x$size/apps/plant-breeder.png")
    [ "$colours" -gt 100 ] || fail "the ${size} pixel icon has only $colours colours: no plant on it"
done
[ "$(identify -format '%wx%h' "$ROOT/share/plant-breeder/Title.tga")" = "800x600" ] ||
    fail "the installed title picture is not 800x600"

desktop="$ROOT/share/applications/plant-breeder.desktop"
desktop-file-validate "$desktop" >"$WORK/validate.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$WORK/validate.log")"
[ -s "$WORK/validate.log" ] && fail "desktop-file-validate warns: $(cat "$WORK/validate.log")"
grep -qx 'Exec=plant-breeder --user-folder' "$desktop" || fail "the menu entry does not start --user-folder"
grep -qx 'Icon=plant-breeder' "$desktop" || fail "the menu entry does not name the icon"

# Compressed as gzip -9n does it: no file name and no time in the header, so the bytes depend
# on the text alone.
for f in share/man/man6/plant-breeder.6.gz share/man/man1/plant-tool.1.gz \
    share/doc/plant-breeder/changelog.gz; do
    gzip -dc "$ROOT/$f" | gzip -9n | cmp -s - "$ROOT/$f" || fail "$f is not compressed as gzip -9n"
done
zcat "$ROOT/share/doc/plant-breeder/changelog.gz" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$VERSION" ] ||
    fail "the changelog's newest entry is not version $VERSION: $(head -n 1 "$WORK/changelog")"

# Manual pages: no warning from the formatter, the version on the page, every section there.
for page in man6/plant-breeder.6.gz man1/plant-tool.1.gz; do
    warnings=$(MANWIDTH=80 man --warnings -l "$ROOT/share/man/$page" 2>&1 >"$WORK/page.txt")
    [ -z "$warnings" ] || fail "man --warnings on $page: $warnings"
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
        grep -q "^$section" "$WORK/page.txt" || fail "$page has no $section"
    done
    grep -q "plant-breeder $VERSION" "$WORK/page.txt" || fail "$page does not carry version $VERSION"
done

# The installed programs, without a display: the version set in CMake, the help, bad usage.
for binary in games/plant-breeder bin/plant-tool; do
    program=$(basename "$binary")
    out=$(env -u DISPLAY "$ROOT/$binary" --version 2>&1) || fail "$program --version failed: $out"
    [ "$out" = "$program $VERSION" ] || fail "$program --version printed '$out'"
    out=$(env -u DISPLAY "$ROOT/$binary" --help 2>&1) || fail "$program --help failed: $out"
    case "$out" in "usage: $program"*) ;; *) fail "$program --help printed '$out'" ;; esac
done
env -u DISPLAY "$ROOT/games/plant-breeder" --no-such-option >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status"
[ -s "$WORK/out" ] && fail "an unknown option printed on standard output"
grep -q -- "--no-such-option" "$WORK/err" || fail "an unknown option was not named: $(cat "$WORK/err")"

echo "installed into DESTDIR: files, menu entry, manual pages and versions are right"
