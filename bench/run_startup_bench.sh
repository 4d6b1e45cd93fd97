#!/usr/bin/env bash
# Start-up to the first full screen on a board of AREAS areas whose two
# start areas hold START_ENTRIES entries each, against reading those two
# lists with cat and listing their directories with find -printf. The
# program runs in tmux; Alt-X is typed ahead, so the time measured is the
# start, the first full screen and the end.
#   bench/run_startup_bench.sh BUILD_DIR   (a Release build)
# Smaller runs: AREAS, START_ENTRIES, RUNS.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
quorbel=$build/quorbel
areas=${AREAS:-1000}
start_entries=${START_ENTRIES:-100000}
runs=${RUNS:-5}
[[ -x $quorbel ]] || { echo "missing $quorbel" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-bench.XXXXXX")
socket="qrbl-bench-$$"
# The server is usually gone by then; errexit would end the trap early.
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

echo "Generating $areas areas, the first two with $start_entries entries ..."
python3 "$here/generate_bbs.py" tree "$work/board" --areas "$areas" --entries 10 --no-files
python3 "$here/generate_bbs.py" tree "$work/big" --areas 2 --entries "$start_entries" --seed 7
for area in AREA0001 AREA0002; do
    rm -rf "$work/board/files/$area"
    mv "$work/big/files/$area" "$work/board/files/$area"
done
dirs=("$work/board/files/AREA0001" "$work/board/files/AREA0002")
printf 'Window2area 1\n' >>"$work/board/quorbel.cfg"

now() { date +%s.%N; }
baseline() {
    cat "${dirs[0]}/files.bbs" "${dirs[1]}/files.bbs" >/dev/null
    find "${dirs[@]}" -maxdepth 1 -type f -printf '%f %s %T@\n' >/dev/null
}
program() {
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
        "cd '$work/board' && TERM=xterm-256color '$quorbel'; tmux -L '$socket' wait-for -S ended"
    tmux -L "$socket" send-keys M-x
    tmux -L "$socket" wait-for ended
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

baseline
program  # warm the cache
ratios=()
for ((i = 0; i < runs; i++)); do
    t0=$(now); baseline; t1=$(now); program; t2=$(now)
    ratios+=("$(awk -v t0="$t0" -v t1="$t1" -v t2="$t2" \
        'BEGIN { b = t1 - t0; p = t2 - t1; printf "%.2f %.3f %.3f", p / b, p, b }')")
done
printf '%s\n' "${ratios[@]}" | awk '{ print "run: ratio " $1 ", program " $2 " s, baseline " $3 " s" }'
echo "median ratio: $(printf '%s\n' "${ratios[@]}" | awk '{ print $1 }' | median) (goal: within 3)"
