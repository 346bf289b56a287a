#!/usr/bin/env bash
# Turns CHANGELOG.md into the Debian changelog that the package installs as changelog.gz.
# usage: debian_changelog.sh CHANGELOG.md PACKAGE VERSION MAINTAINER OUTPUT.gz
#
# CHANGELOG.md holds one "## VERSION (YYYY-MM-DD)" section a release, newest first, each a
# list of "- " items whose further lines are indented by two spaces. The newest section must
# be the version being built, so a version is never packaged without its history.
set -eu
source=${1:?usage: debian_changelog.sh CHANGELOG.md PACKAGE VERSION MAINTAINER OUTPUT.gz}
package=${2:?}
version=${3:?}
maintainer=${4:?}
output=${5:?}

# Debian's tools read a changelog line of up to 80 columns without a complaint.
readonly widest=80
# An entry's time of day is not kept in CHANGELOG.md; noon keeps its date the same worldwide.
readonly time_of_day=12:00:00

die() {
    echo "$source:$number: $*" >&2
    exit 1
}

entries=0
open=""
number=0
text=""
close_entry() {
    [ -n "$open" ] || return 0
    text+=$'\n'" -- $maintainer  $(LC_ALL=C date -u -R -d "$open $time_of_day")"$'\n'
    open=""
}
emit() {
    [ ${#1} -le $widest ] || die "the line would be ${#1} columns wide in the Debian changelog"
    text+="$1"$'\n'
}

while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    line=${line//\`/}
    if [[ $line =~ ^##\ ([^ ]+)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]]; then
        close_entry
        [ $entries -gt 0 ] || [ "${BASH_REMATCH[1]}" = "$version" ] ||
            die "the newest section is ${BASH_REMATCH[1]}, not the version built, $version"
        [ $entries -eq 0 ] || text+=$'\n'
        entries=$((entries + 1))
        open=${BASH_REMATCH[2]}
        LC_ALL=C date -u -d "$open" >/dev/null 2>&1 || die "no such date: $open"
        emit "$package (${BASH_REMATCH[1]}) unstable; urgency=medium"
        text+=$'\n'
    elif [ $entries -eq 0 ] || [ -z "$line" ]; then
        continue
    elif [[ $line =~ ^-\ (.*)$ ]]; then
        emit "  * ${BASH_REMATCH[1]}"
    elif [[ $line =~ ^\ \ ([^ ].*)$ ]]; then
        emit "    ${BASH_REMATCH[1]}"
    else
        die "not a release heading, a \"- \" item or an item's indented line: $line"
    fi
done <"$source"
close_entry
[ $entries -gt 0 ] || die "no \"## VERSION (YYYY-MM-DD)\" section"

# -n keeps the name and time out of the file, so the same history gives the same bytes.
printf '%s' "$text" | gzip -9n >"$output.tmp"
mv "$output.tmp" "$output"
