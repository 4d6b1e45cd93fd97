#!/usr/bin/env bash
# Descriptions read from zip uploads in the process, against what a sysop
# would otherwise write, measured side by side in one run (the commands run
# alternately, the best of RUNS runs of each counts):
#   -file_id   over one area of COUNT zips, each with a FILE_ID.DIZ
#   loop       for f in DIR/*.zip; do unzip -p "$f" FILE_ID.DIZ >/dev/null; done
#   cat        cat DIR/*.zip >/dev/null (reading every byte once)
#   -adopt     the same COUNT zips as orphans of an empty list
# The ratio of -file_id to the loop should be at most 0.2; the same is
# measured at SCALE times the archives, where the cost per archive should
# stay flat (within 1.3).
#   bench/run_archive_bench.sh BUILD_DIR   (a Release build)
# Smaller runs: COUNT, SCALE, RUNS.
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
quorbel=$build/quorbel
count=${COUNT:-5000}
scale=${SCALE:-4}
runs=${RUNS:-3}
[[ -x $quorbel ]] || { echo "missing $quorbel" >&2; exit 1; }
command -v unzip >/dev/null || { echo "unzip is needed for the loop" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-archive-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$here/timing.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }
per_archive() { awk -v a="$1" -v n="$2" 'BEGIN { printf "%.1f", a / n * 1e6 }'; }

unzip_loop() {
    for f in "$area"/*.zip; do unzip -p "$f" FILE_ID.DIZ >/dev/null; done
}
cat_all() { cat "$area"/*.zip >/dev/null; }
# -adopt starts from the empty list each time: the reset is not timed.
adopt_once() {
    cp "$board/empty.bbs" "$orphans/files.bbs"
    seconds "$board" "$quorbel" -adopt
}
export -f unzip_loop cat_all

# A board of $1 zips in AREA0001 (listed) and the same zips in AREA0002
# (orphans, for -adopt).
make_board() {
    board=$work/board-$1
    python3 "$here/generate_bbs.py" tree "$board" --areas 2 --entries 0 --no-files
    area=$board/files/AREA0001
    orphans=$board/files/AREA0002
    python3 - "$area" "$1" <<'EOF'
import os, sys, zipfile
area, count = sys.argv[1], int(sys.argv[2])
lines = []
for i in range(count):
    name = "u%07d.zip" % i
    with zipfile.ZipFile(os.path.join(area, name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("FILE_ID.DIZ", "Upload number %d\r\nA sample program for the bench\r\n" % i)
        z.writestr("README.TXT", ("Read me, upload %d. " % i) * 40)
        z.writestr("PROGRAM.EXE", os.urandom(2048))
    lines.append("%s Old description" % name)
with open(os.path.join(area, "files.bbs"), "w") as handle:
    handle.write("\r\n".join(lines) + "\r\n")
EOF
    cp "$area"/*.zip "$orphans/"
    : >"$board/empty.bbs"
    printf 'Adopt ZIP\nTouch_Adoptee no\nDefDescription none\nZip_Extract unzip -o -C -qq\n' \
        >>"$board/quorbel.cfg"
    # The first run takes the descriptions; the runs measured read them all
    # again and find nothing new to write.
    (cd "$board" && "$quorbel" -file_id >/dev/null 2>&1)
    sync
}

# Measures a board of $1 zips; sets per_archive_us.
measure() {
    local n=$1 best_q="" best_loop="" best_cat="" best_adopt=""
    echo "Generating $n zip uploads with FILE_ID.DIZ ..."
    make_board "$n"
    export area
    for ((i = 0; i < runs; i++)); do
        best_q=$(smaller "$(seconds "$board" "$quorbel" -file_id)" "$best_q")
        best_loop=$(smaller "$(seconds "$board" unzip_loop)" "$best_loop")
        best_cat=$(smaller "$(seconds "$board" cat_all)" "$best_cat")
        best_adopt=$(smaller "$(adopt_once)" "$best_adopt")
    done
    printf '%-9s %8s s   %6s us per archive\n' -file_id "$best_q" "$(per_archive "$best_q" "$n")"
    printf '%-9s %8s s   %6s us per archive\n' "unzip -p" "$best_loop" \
        "$(per_archive "$best_loop" "$n")"
    printf '%-9s %8s s   %6s us per archive\n' cat "$best_cat" "$(per_archive "$best_cat" "$n")"
    printf '%-9s %8s s   %6s us per archive\n' -adopt "$best_adopt" \
        "$(per_archive "$best_adopt" "$n")"
    printf 'ratio -file_id / unzip loop %s (goal <= 0.2), -file_id / cat %s\n' \
        "$(ratio "$best_q" "$best_loop")" "$(ratio "$best_q" "$best_cat")"
    printf 'ratio -adopt / unzip loop %s (goal <= 0.2)\n' "$(ratio "$best_adopt" "$best_loop")"
    per_archive_us=$(per_archive "$best_q" "$n")
    rm -rf "$board"
}

echo "== $count archives"
measure "$count"
small=$per_archive_us
echo
echo "== $((count * scale)) archives ($scale times)"
measure $((count * scale))
echo
echo "-file_id cost per archive at ${scale}x: $(ratio "$per_archive_us" "$small") of the" \
    "cost at ${count} (goal: within 1.3)"
