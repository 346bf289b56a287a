# The Debian package, made by CPack as the package target makes it, and read with dpkg-deb:
# its name, its control fields, Depends that cover every library the programs load, the
# files it holds, and lintian's judgement of it: not one error or warning.
set -u
BUILD_DIR=$(readlink -f "${1:?usage: test_package.sh BUILD_DIR VERSION}")
VERSION=${2:?usage: test_package.sh BUILD_DIR VERSION}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$BUILD_DIR" && cpack --config CPackConfig.cmake -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$WORK/out/plant-breeder_${VERSION}_$arch.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$WORK/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = plant-breeder ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# A short description and a long one of several lines, each fit for an 80-column terminal.
description=$(field Description)
[ -n "${description%%$'\n'*}" ] || fail "no short description"
long_lines=$(printf '%s\n' "$description" | tail -n +2 | grep -c .)
[ "$long_lines" -ge 3 ] || fail "the long description has $long_lines lines"
wide=$(printf '%s\n' "$description" | awk 'length > 80')
[ -z "$wide" ] || fail "description lines wider than 80 columns: $wide"

# Depends, worked out from the binaries: every library they load comes from a package it
# names, each with a lowest version.
depends=$(field Depends)
mkdir "$WORK/root"
dpkg-deb -x "$deb" "$WORK/root"
for binary in "$WORK/root/usr/games/plant-breeder" "$WORK/root/usr/bin/plant-tool"; do
    program=$(basename "$binary")
    [ -f "$binary" ] || fail "the package has no ${binary#"$WORK/root"}"
    file "$binary" | grep -q ', stripped' || fail "$program is not stripped"
    for soname in $(objdump -p "$binary" | awk '$1 == "NEEDED" {print $2}'); do
        path=$(ldconfig -p | awk -v n="$soname" '$1 == n {print $NF; exit}')
        [ -n "$path" ] || fail "$program needs $soname, which is not on this machine"
        owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n1 | cut -d: -f1)
        [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -n1 | cut -d: -f1)
        [ -n "$owner" ] || fail "no package owns $path"
        printf '%s\n' "$depends" | tr ',' '\n' |
            awk -v p="$owner" '$1 == p && $2 == "(>=" && NF == 3 {found = 1} END {exit !found}' ||
            fail "$program loads $soname of $owner, which Depends does not name: $depends"
    done
done

# The files: exactly the install's, under /usr, owned by root, and the programs run.
expected="./usr/bin/plant-tool
./usr/games/plant-breeder
./usr/share/applications/plant-breeder.desktop
./usr/share/doc/plant-breeder/README.md
./usr/share/doc/plant-breeder/changelog.gz
./usr/share/doc/plant-breeder/copyright
./usr/share/doc/plant-breeder/docs/enlarged-view.png
./usr/share/doc/plant-breeder/docs/help-screen.png
./usr/share/doc/plant-breeder/docs/sheet.png
./usr/share/doc/plant-breeder/docs/tray-view.png
./usr/share/icons/hicolor/128x128/apps/plant-breeder.png
./usr/share/icons/hicolor/256x256/apps/plant-breeder.png
./usr/share/icons/hicolor/48x48/apps/plant-breeder.png
./usr/share/lintian/overrides/plant-breeder
./usr/share/man/man1/plant-tool.1.gz
./usr/share/man/man6/plant-breeder.6.gz
./usr/share/plant-breeder/Title.tga"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$files" = "$expected" ] || fail "the package holds:
$files"
owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$owners" ] || fail "entries not owned by root: $owners"
modes=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"')
[ -z "$modes" ] || fail "folders not 755: $modes"
grep -q '^License: Expat' "$WORK/root/usr/share/doc/plant-breeder/copyright" ||
    fail "the copyright file names no licence"
[ "$(env -u DISPLAY "$WORK/root/usr/bin/plant-tool" --version)" = "plant-tool $VERSION" ] ||
    fail "the packaged plant-tool does not run"

# lintian, Debian's own checks of a package, finds no error and no warning; a failure also
# shows its notes of lower rank, each tag explained.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps.sh lists it)"
lintian --fail-on error,warning --display-info --pedantic --info "$deb" >"$WORK/lintian.log" 2>&1 ||
    fail "lintian finds fault with the package:
$(grep -v 'running with root privileges' "$WORK/lintian.log")"

# apt would accept it here: every dependency is installable (nothing is changed).
if command -v apt-get >/dev/null; then
    apt-get install -s -q "$deb" >"$WORK/apt.log" 2>&1 ||
        fail "apt-get install -s refuses the package: $(tail -n 5 "$WORK/apt.log")"
    grep -q '^Inst plant-breeder' "$WORK/apt.log" || fail "apt would not install it: $(cat "$WORK/apt.log")"
fi

echo "package $(basename "$deb"): fields, Depends and files are right"
