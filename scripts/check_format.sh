#!/usr/bin/env bash
# Checks that every C++ file under src/, generators/, tests/ and bench/ is as clang-format 14
# lays it out with the tree's .clang-format; names the files that differ and fails if any do.
set -u
# The tree is the nearest folder above this script that holds .clang-format.
root=$(cd "$(dirname "$0")" && pwd)
while [ ! -f "$root/.clang-format" ] && [ "$root" != / ]; do root=$(dirname "$root"); done
cd "$root"
# Other versions of clang-format lay some constructs out differently, so only 14 is asked.
format=clang-format-14
command -v "$format" >/dev/null || { echo "FORMAT FAILED: $format is not installed"; exit 1; }

differ=()
while IFS= read -r -d '' file; do
    "$format" --style=file --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done < <(find src generators tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ ${#differ[@]} -ne 0 ]; then
    printf '%s\n' "${differ[@]}"
    echo "FORMAT FAILED: ${#differ[@]} files differ from $format (fix with: $format -i FILE)"
    exit 1
fi
echo "FORMAT PASSED"
