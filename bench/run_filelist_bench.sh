#!/usr/bin/env bash
# Benchmarks of the file lists against shell baselines, measured in the same
# run and reported as ratios (not asserted).
#   bench/run_filelist_bench.sh BUILD_DIR
# BUILD_DIR must hold bench/bench_filelist and quorbel (configure with
# -DQUORBEL_BENCH=ON, ideally Release without sanitizers). Sizes can be made
# smaller for a quick look: READ_ENTRIES, SORT_NAMES, AREAS, AREA_ENTRIES.
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
bench=$build/bench/bench_filelist
quorbel=$build/quorbel
read_entries=${READ_ENTRIES:-100000}
sort_names=${SORT_NAMES:-1000000}
areas=${AREAS:-200}
area_entries=${AREA_ENTRIES:-5000}
# About 100 MB of files.bbs (some 60 bytes a line), read for its memory.
memory_entries=${MEMORY_ENTRIES:-1650000}
repeats=${REPEATS:-3}

for program in "$bench" "$quorbel"; do
    [[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Best wall time of $repeats runs of a command, in seconds.
best_of() {
    local best="" start end took
    for ((i = 0; i < repeats; i++)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null 2>&1
        end=$EPOCHREALTIME
        took=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
        if [[ -z $best ]] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then
            best=$took
        fi
    done
    echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
field() { awk -v k="$1" '$1 == k { print $2 }'; }

echo "Generating trees in $work ..."
python3 "$here/generate_bbs.py" tree "$work/big" --areas 1 --entries "$read_entries"
python3 "$here/generate_bbs.py" names "$work/names.txt" --count "$sort_names"
python3 "$here/generate_bbs.py" tree "$work/many" --areas "$areas" --entries "$area_entries"
python3 "$here/generate_bbs.py" tree "$work/huge" --areas 1 --entries "$memory_entries" --no-files

big_dir=$work/big/files/AREA0001
floor_read() {
    cat "$big_dir/files.bbs" >/dev/null
    find "$big_dir" -maxdepth 1 -type f -printf '%f %s %T@\n' >/dev/null
}
floor_read_ls() {
    cat "$big_dir/files.bbs" >/dev/null
    ls -f "$big_dir" >/dev/null
}

echo
echo "== readFileList with directory merge, $read_entries entries"
read_out=$("$bench" read "$work/big" 0 "$repeats")
read_s=$(field seconds <<<"$read_out")
floor_s=$(best_of floor_read)
floor_ls_s=$(best_of floor_read_ls)
echo "readFileList:                 ${read_s}s"
echo "cat + find -printf (stat):    ${floor_s}s   ratio $(ratio "$read_s" "$floor_s") (goal <= 3)"
echo "cat + ls -f (names only):     ${floor_ls_s}s   ratio $(ratio "$read_s" "$floor_ls_s")"
echo "peak memory per entry:        $(field peak_bytes_per_entry <<<"$read_out") bytes"
echo "memory held per entry:        $(field held_bytes_per_entry <<<"$read_out") bytes"

echo
echo "== peak memory reading one large list (MaxListSize is 256 MiB)"
memory_out=$("$bench" read "$work/huge" 0 1)
echo "list size:                    $(field list_bytes <<<"$memory_out") bytes, $(field entries <<<"$memory_out") entries"
echo "peak memory per list byte:    $(field peak_per_list_byte <<<"$memory_out") (goal < 3)"

echo
echo "== saveFileList of the same list"
save_out=$("$bench" save "$work/big" 0 "$repeats")
save_s=$(field seconds <<<"$save_out")
cp_s=$(best_of cp "$big_dir/files.bbs" "$work/copy.bbs")
echo "saveFileList (backup made):   ${save_s}s"
echo "first save (with backup):     $(field first_save_seconds <<<"$save_out")s"
echo "cp files.bbs:                 ${cp_s}s   ratio $(ratio "$save_s" "$cp_s")"

echo
echo "== sorting $sort_names entries by name"
sort_out=$("$bench" sort "$work/names.txt" "$repeats")
sort_s=$(field seconds <<<"$sort_out")
gnu_s=$(best_of env LC_ALL=C sort -f "$work/names.txt" -o "$work/sorted.txt")
echo "sortEntries:                  ${sort_s}s"
echo "LC_ALL=C sort -f:             ${gnu_s}s   ratio $(ratio "$sort_s" "$gnu_s") (goal <= 1)"

echo
echo "== -sort over $areas areas x $area_entries entries"
sort_all() { (cd "$work/many" && "$quorbel" -sort); }
floor_all() {
    cat "$work"/many/files/*/files.bbs >/dev/null
    find "$work/many/files" -mindepth 2 -maxdepth 2 -type f -printf '%f %s %T@\n' >/dev/null
}
sort_all_s=$(best_of sort_all)
floor_all_s=$(best_of floor_all)
echo "quorbel -sort:                ${sort_all_s}s"
echo "cat + find -printf (stat):    ${floor_all_s}s   ratio $(ratio "$sort_all_s" "$floor_all_s")"
