#!/usr/bin/env bash
# The batch modes against the plain Unix pipelines doing the same reading,
# directory work and writing, measured side by side in one run: each command
# and its pipeline run alternately, the best of RUNS runs of each counts.
#   -allfiles  cat of all lists + find -printf of every area directory
#              + cat of all lists into one file
#   -dupelist  cat lists | cut -d' ' -f1 | LC_ALL=C sort -f | LC_ALL=C uniq -di
#   -sort      LC_ALL=C sort -s -f -k1,1 of each list into a new file
#   -html      against -allfiles itself (a page per area on these boards);
#              on a board of 100 000 entries (one page) its time and the
#              page's size against quorbel.all's
# and the peak memory of -dupelist per entry. The same is measured at four
# times the entries and on a board of ten million entries (HUGE_AREAS x
# HUGE_ENTRIES; time and memory per entry should stay within 1.3x), and on
# a board of short names where about one name in eight has a duplicate;
# and choosing an area of 1 000 000 entries (reading it with its directory
# merge) against cat of the list + find -printf of its directory. Last, a board of
# MANY_AREAS (100 000) areas of 5 entries: -sort against the loop
#   for f in lists; do LC_ALL=C sort -s -f -k1,1 "$f" > "$f.new"; done
# and -allfiles and -dupelist against their pipelines, one run each.
#   bench/run_batch_bench.sh BUILD_DIR   (a Release build with -DQUORBEL_BENCH=ON)
# Smaller runs: AREAS, AREA_ENTRIES, SCALE, READ_ENTRIES, RUNS, MANY_AREAS,
# HUGE_AREAS x HUGE_ENTRIES (0 areas leaves that board out).
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
quorbel=$build/quorbel
reader=$build/bench/bench_filelist
areas=${AREAS:-200}
area_entries=${AREA_ENTRIES:-2500}
scale=${SCALE:-4}
read_entries=${READ_ENTRIES:-1000000}
runs=${RUNS:-5}
many_areas=${MANY_AREAS:-100000}
huge_areas=${HUGE_AREAS:-1000}
huge_entries=${HUGE_ENTRIES:-10000}
for program in "$quorbel" "$reader"; do
    [[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$here/timing.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# Best of $runs for the program ($2...) and the pipeline (function $1), run
# alternately in board $board; prints "program pipeline".
side_by_side() {
    local pipeline=$1 best_program="" best_pipeline=""
    shift
    for ((i = 0; i < runs; i++)); do
        best_program=$(smaller "$(seconds "$board" "$@")" "$best_program")
        best_pipeline=$(smaller "$(seconds "$board" "$pipeline")" "$best_pipeline")
    done
    echo "$best_program $best_pipeline"
}

# The lists through xargs: a board of many areas has more than one command
# line holds.
lists() { printf '%s\0' files/*/files.bbs | xargs -0 cat; }
allfiles_pipeline() {
    lists >/dev/null
    find files/ -mindepth 2 -maxdepth 2 -type f -printf '%f %s %T@\n' >/dev/null
    lists >pipeline.all
}
dupelist_pipeline() {
    lists | cut -d' ' -f1 | LC_ALL=C sort -f | LC_ALL=C uniq -di >pipeline.dup
}
sort_loop() {
    for list in files/*/files.bbs; do
        LC_ALL=C sort -s -f -k1,1 "$list" >"$list.new"
    done
}
sort_pipeline() {
    for list in files/*/files.bbs; do
        LC_ALL=C sort -s -f -k1,1 "$list" -o "$list.sorted"
    done
}
allfiles_listing() { "$quorbel" -allfiles; }
export -f lists allfiles_pipeline dupelist_pipeline sort_pipeline sort_loop allfiles_listing
export quorbel

peak_bytes_per_entry() {
    (cd "$board" && /usr/bin/time -f '%M' -o "$work/peak.txt" "$quorbel" -dupelist >/dev/null 2>&1)
    awk -v k="$(cat "$work/peak.txt")" -v n="$1" 'BEGIN { printf "%.0f", k * 1024 / n }'
}

# Measures one board of $1 areas x $2 entries, generated with the further
# options $3...; sets per-entry figures.
measure_board() {
    local entries=$(($1 * $2))
    board=$work/board-$2
    python3 "$here/generate_bbs.py" tree "$board" --areas "$1" --entries "$2" \
        --on-disk-every 50 "${@:3}"
    sync
    read -r all_p all_b < <(side_by_side allfiles_pipeline "$quorbel" -allfiles)
    read -r dup_p dup_b < <(side_by_side dupelist_pipeline "$quorbel" -dupelist)
    read -r sort_p sort_b < <(side_by_side sort_pipeline "$quorbel" -sort)
    read -r html_p html_b < <(side_by_side allfiles_listing "$quorbel" -html)
    dup_mem=$(peak_bytes_per_entry "$entries")
    printf '%-10s %9s s   pipeline %9s s   ratio %5s (goal <= 1.2)\n' -allfiles "$all_p" "$all_b" \
        "$(ratio "$all_p" "$all_b")"
    printf '%-10s %9s s   pipeline %9s s   ratio %5s (goal <= 1)\n' -dupelist "$dup_p" "$dup_b" \
        "$(ratio "$dup_p" "$dup_b")"
    printf '%-10s %9s s   pipeline %9s s   ratio %5s (goal <= 1)\n' -sort "$sort_p" "$sort_b" \
        "$(ratio "$sort_p" "$sort_b")"
    printf '%-10s %9s s   -allfiles %8s s   ratio %5s (goal <= 1.3)\n' -html "$html_p" "$html_b" \
        "$(ratio "$html_p" "$html_b")"
    printf '%-10s %9s bytes per entry at its peak (goal <= 150)\n' -dupelist "$dup_mem"
    per_entry_time=$(awk -v a="$all_p" -v d="$dup_p" -v s="$sort_p" -v n="$entries" \
        'BEGIN { printf "%.9f", (a + d + s) / n }')
    per_entry_mem=$dup_mem
    rm -rf "$board"
}

echo "== -html of 40 areas x 2500 entries (one page)"
board=$work/web
python3 "$here/generate_bbs.py" tree "$board" --areas 40 --entries 2500 --on-disk-every 50
read -r html_p html_b < <(side_by_side allfiles_listing "$quorbel" -html)
printf '%-10s %9s s   -allfiles %8s s   ratio %5s (goal <= 1.3)\n' -html "$html_p" "$html_b" \
    "$(ratio "$html_p" "$html_b")"
page_size=$(stat -c %s "$board/quorbel.html")
all_size=$(stat -c %s "$board/quorbel.all")
printf '%-10s %9s bytes  quorbel.all %9s bytes  ratio %5s (goal < 1.3)\n' quorbel.html \
    "$page_size" "$all_size" "$(ratio "$page_size" "$all_size")"
rm -rf "$board"
echo

echo "== $areas areas x $area_entries entries (2% duplicate names)"
measure_board "$areas" "$area_entries" --dupes 0.02
small_time=$per_entry_time small_mem=$per_entry_mem
echo
echo "== $areas areas x $((area_entries * scale)) entries ($scale times the entries)"
measure_board "$areas" $((area_entries * scale)) --dupes 0.02
echo
echo "growth per entry at ${scale}x: time $(ratio "$per_entry_time" "$small_time")," \
    "peak memory $(ratio "$per_entry_mem" "$small_mem") (goal: both within 1.3)"
echo
echo "== $areas areas x $area_entries entries, short names (one in eight has a duplicate)"
measure_board "$areas" "$area_entries" --short-names

if ((huge_areas > 0)); then
    echo
    echo "== $huge_areas areas x $huge_entries entries (one run each)"
    saved_runs=$runs runs=1
    measure_board "$huge_areas" "$huge_entries" --dupes 0.02
    runs=$saved_runs
    echo "per entry against $areas x $area_entries: time $(ratio "$per_entry_time" "$small_time")," \
        "peak memory $(ratio "$per_entry_mem" "$small_mem") (goal: both within 1.3)"
fi

echo
echo "== choosing an area of $read_entries entries: reading it with its directory merge"
python3 "$here/generate_bbs.py" tree "$work/big" --areas 1 --entries "$read_entries" \
    --on-disk-every 10
big_dir=$work/big/files/AREA0001
read_floor() {
    cat "$big_dir/files.bbs" >/dev/null
    find "$big_dir" -maxdepth 1 -type f -printf '%f %s %T@\n' >/dev/null
}
best_floor=""
for ((i = 0; i < runs; i++)); do
    best_floor=$(smaller "$(seconds "$work" read_floor)" "$best_floor")
done
read_s=$("$reader" read "$work/big" 0 "$runs" | awk '$1 == "seconds" { print $2 }')
printf 'readFileList %9s s   cat + find -printf %9s s   ratio %5s (goal <= 1.5)\n' \
    "$read_s" "$best_floor" "$(ratio "$read_s" "$best_floor")"

if ((many_areas > 0)); then
    echo
    echo "== $many_areas areas of 5 entries (one run each)"
    board=$work/many
    python3 "$here/generate_bbs.py" tree "$board" --areas "$many_areas" --entries 5
    sync
    runs=1
    read -r sort_p sort_b < <(side_by_side sort_loop "$quorbel" -sort)
    printf '%-10s %9s s   sort loop %8s s   ratio %5s (goal <= 0.1)\n' -sort "$sort_p" "$sort_b" \
        "$(ratio "$sort_p" "$sort_b")"
    read -r all_p all_b < <(side_by_side allfiles_pipeline "$quorbel" -allfiles)
    printf '%-10s %9s s   pipeline %9s s   ratio %5s (goal <= 1.2)\n' -allfiles "$all_p" "$all_b" \
        "$(ratio "$all_p" "$all_b")"
    read -r dup_p dup_b < <(side_by_side dupelist_pipeline "$quorbel" -dupelist)
    printf '%-10s %9s s   pipeline %9s s   ratio %5s (goal <= 1)\n' -dupelist "$dup_p" "$dup_b" \
        "$(ratio "$dup_p" "$dup_b")"
    rm -rf "$board"
fi
