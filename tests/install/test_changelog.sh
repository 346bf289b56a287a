# The changelog the package installs, made from CHANGELOG.md: a sound history becomes a
# Debian changelog that dpkg reads entry by entry, and a table of faulty ones is refused
# with the line named, leaving no file behind.
set -u
SOURCE_DIR=$(readlink -f "${3:?usage: test_changelog.sh BUILD_DIR VERSION SOURCE_DIR}")
SCRIPT="$SOURCE_DIR/packaging/debian_changelog.sh"
MAINTAINER="The plant-breeder developers <plant-breeder@example.org>"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Two releases, an item of two lines, code in backticks and a paragraph before the first.
cat >"$WORK/sound.md" <<'EOF'
# Changes

Some words about this file.

## 2.0.0 (2026-12-25)

- `U` undoes the latest change, and this item
  goes on over a second line.
- A second item.

## 1.0.0 (2026-02-28)

- The first release.
EOF
bash "$SCRIPT" "$WORK/sound.md" plant-breeder 2.0.0 "$MAINTAINER" "$WORK/changelog.gz" \
    2>"$WORK/err" || fail "a sound history was refused: $(cat "$WORK/err")"
zcat "$WORK/changelog.gz" >"$WORK/changelog"
expected="plant-breeder (2.0.0) unstable; urgency=medium

  * U undoes the latest change, and this item
    goes on over a second line.
  * A second item.

 -- $MAINTAINER  Fri, 25 Dec 2026 12:00:00 +0000

plant-breeder (1.0.0) unstable; urgency=medium

  * The first release.

 -- $MAINTAINER  Sat, 28 Feb 2026 12:00:00 +0000"
[ "$(cat "$WORK/changelog")" = "$expected" ] || fail "the Debian changelog reads:
$(cat "$WORK/changelog")"
entries=$(dpkg-parsechangelog -l "$WORK/changelog" --format rfc822 --all 2>&1 |
    awk '$1 == "Version:" {print $2}' | tr '\n' ' ')
[ "$entries" = "2.0.0 1.0.0 " ] || fail "dpkg reads the entries as: $entries"

# case NAME LINE MESSAGE TEXT: TEXT, as the newest release 2.0.0's CHANGELOG.md, is refused
# at LINE with MESSAGE.
check_refused() {
    local name=$1 line=$2 message=$3
    printf '%s\n' "$4" >"$WORK/$name.md"
    rm -f "$WORK/out.gz"
    if bash "$SCRIPT" "$WORK/$name.md" plant-breeder 2.0.0 "$MAINTAINER" "$WORK/out.gz" \
        2>"$WORK/err"; then
        fail "$name: the history was taken"
    fi
    grep -qF "$name.md:$line: $message" "$WORK/err" || fail "$name: the message is: $(cat "$WORK/err")"
    [ -e "$WORK/out.gz" ] || [ -e "$WORK/out.gz.tmp" ] && fail "$name: a file was left behind"
    echo "$name: refused at line $line"
}
# An item of 77 characters is one column too wide once it is indented as Debian's are.
wide=$(printf 'x%.0s' $(seq 77))
check_refused older-version 1 "the newest section is 1.0.0, not the version built, 2.0.0" \
    "## 1.0.0 (2026-02-28)
- The first release."
check_refused too-wide 3 "the line would be 81 columns wide" \
    "## 2.0.0 (2026-12-25)
- ${wide%x}
- $wide"
check_refused stray-text 3 "not a release heading" \
    "## 2.0.0 (2026-12-25)
- An item.
Text that is neither an item nor part of one."
check_refused no-such-day 1 "no such date: 2026-02-30" \
    "## 2.0.0 (2026-02-30)
- An item."
check_refused no-release 2 'no "## VERSION (YYYY-MM-DD)" section' \
    "# Changes
Nothing released yet."
echo "changelog: a sound history is written as Debian's changelog, faulty ones are refused"
