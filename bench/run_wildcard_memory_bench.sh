#!/usr/bin/env bash
# Memory of a wildcard line with many extended lines: one `*` line and
# EXTENDED extended lines over a directory of FILES files, read and saved by
# -sort. Reported as the peak resident size against the same tree without
# the extended lines (a ratio near 1 means the members share one text).
#   bench/run_wildcard_memory_bench.sh BUILD_DIR
# (a build without sanitizers measures the program, not the sanitizer)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
quorbel=$build/quorbel
files=${FILES:-5000}
extended=${EXTENDED:-1000}
[[ -x $quorbel ]] || { echo "missing $quorbel" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

make_tree() {  # directory, number of extended lines
    mkdir -p "$1/files"
    printf 'BBS_TYPE GENERIC\nsysinfo areas.lst\nExtendedDesc +\n' >"$1/quorbel.cfg"
    printf 'AREACOUNT 1\nWILD files\n' >"$1/areas.lst"
    (cd "$1/files" && seq -f 'F%05g.ZIP' 1 "$files" | xargs touch)
    {
        printf '* every file of the area\r\n'
        for ((i = 0; i < $2; i++)); do
            printf '+ extended line %05d of the wildcard description, long enough to matter\r\n' "$i"
        done
    } >"$1/files/files.bbs"
}

peak_kb() {  # directory
    (cd "$1" && /usr/bin/time -f '%M' "$quorbel" -sort 2>&1 >/dev/null | tail -1)
}

make_tree "$work/with" "$extended"
make_tree "$work/without" 0
with=$(peak_kb "$work/with")
without=$(peak_kb "$work/without")
list_kb=$(( $(stat -c %s "$work/with/files/files.bbs") / 1024 ))
echo "files.bbs: ${list_kb} KB, ${files} files, ${extended} extended lines"
echo "peak resident: ${with} KB with the extended lines, ${without} KB without"
awk -v a="$with" -v b="$without" 'BEGIN { printf "ratio: %.2f\n", a / b }'
