#!/usr/bin/env bash
# Benchmarks of the listings against shell baselines, measured in the same
# run and reported as ratios (not asserted):
#   -dupelist  against  cat */files.bbs | cut -d' ' -f1 | LC_ALL=C sort -f | uniq -di
#   -allfiles  against  cat of all lists into one file
# and the peak memory of each per entry.
#   bench/run_listings_bench.sh BUILD_DIR
# BUILD_DIR must hold quorbel (ideally a Release build without sanitizers).
# Smaller runs: AREAS, AREA_ENTRIES, DUPES.
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
quorbel=$build/quorbel
areas=${AREAS:-1000}
area_entries=${AREA_ENTRIES:-1000}
dupes=${DUPES:-0.02}
[[ -x $quorbel ]] || { echo "missing $quorbel" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
entries=$((areas * area_entries))

echo "Generating $areas areas x $area_entries entries (about ${dupes} duplicate names) ..."
python3 "$here/generate_bbs.py" tree "$work" --areas "$areas" --entries "$area_entries" \
    --dupes "$dupes"
lists=("$work"/files/*/files.bbs)

# Wall seconds and peak kilobytes of a command run in $work.
measure() {
    (cd "$work" && /usr/bin/time -f '%e %M' -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt")
    cat "$work/time.txt"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

lists_text=$(printf '%q ' "${lists[@]}")

sync
read -r dupe_floor _ < <(measure bash -c "cat $lists_text | cut -d' ' -f1 | LC_ALL=C sort -f | uniq -di")
read -r dupe_time dupe_kb < <(measure "$quorbel" -dupelist)
read -r cat_floor _ < <(measure bash -c "cat $lists_text > all.txt")
read -r all_time all_kb < <(measure "$quorbel" -allfiles)

echo
echo "entries: $entries, duplicates listed: $(grep -c $'^[^ \xC4]' "$work/quorbel.dup" || true) lines"
printf '%-28s %8s s  floor %8s s  ratio %s (goal <= 1)\n' "-dupelist" "$dupe_time" "$dupe_floor" \
    "$(ratio "$dupe_time" "$dupe_floor")"
printf '%-28s %8s s  floor %8s s  ratio %s (goal <= 3)\n' "-allfiles" "$all_time" "$cat_floor" \
    "$(ratio "$all_time" "$cat_floor")"
printf '%-28s %8s bytes per entry (goal < 300)\n' "-dupelist peak memory" \
    "$(awk -v k="$dupe_kb" -v n="$entries" 'BEGIN { printf "%.0f", k * 1024 / n }')"
printf '%-28s %8s bytes per entry\n' "-allfiles peak memory" \
    "$(awk -v k="$all_kb" -v n="$entries" 'BEGIN { printf "%.0f", k * 1024 / n }')"
