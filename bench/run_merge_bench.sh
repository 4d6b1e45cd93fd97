#!/usr/bin/env bash
# The merge a save makes over a list rewritten on disk, against reading the
# list, measured in the same run and reported as a ratio (not asserted).
#   bench/run_merge_bench.sh BUILD_DIR
# BUILD_DIR must hold bench/bench_list_merge (configure with
# -DQUORBEL_BENCH=ON, ideally Release without sanitizers). MERGE_ENTRIES
# sets the size of the area (default 100000).
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
bench=$build/bench/bench_list_merge
entries=${MERGE_ENTRIES:-100000}
repeats=${REPEATS:-3}
[[ -x $bench ]] || { echo "missing $bench" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
field() { awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print }'; }

echo "Generating a tree of one area with $entries entries in $work ..."
python3 "$here/generate_bbs.py" tree "$work/big" --areas 1 --entries "$entries"

out=$("$bench" "$work/big" 0 "$repeats")
echo
echo "== merging three lists of $(field entries <<<"$out") entries ($(field list_bytes <<<"$out") bytes)"
echo "readFileList (with directory): $(field read_seconds <<<"$out")s"
echo "mergeLists:                    $(field merge_seconds <<<"$out")s   ratio $(awk -v r="$(field merge_to_read <<<"$out")" 'BEGIN { printf "%.2f", r }') (goal < 1.5)"
echo "list kept as read:             $(field as_read_held_bytes <<<"$out") bytes held for $(field list_bytes <<<"$out") bytes of list (goal <= 1x)"
echo "merged:                        $(field pane_changes <<<"$out") changes of the pane, $(field conflicts <<<"$out") conflicts, disk: $(field disk_change <<<"$out")"
