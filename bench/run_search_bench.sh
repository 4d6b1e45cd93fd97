#!/usr/bin/env bash
# The sysop's interactive searches on a board of AREAS x ENTRIES (1 000 x
# 1 000), the real program in tmux, against what the batch mode and grep take
# on the same board, side by side in one run (best of RUNS each):
#   - dupe searcH over every area (F10), from Enter to the review screen,
#     against -dupelist; and the program's memory peak by then against
#     -dupelist's;
#   - Locate of a text only the last area holds, from Enter to the match on
#     the pane, against grep -i -F TEXT over all the lists.
#   bench/run_search_bench.sh BUILD_DIR   (a Release build)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
binary=$build/quorbel
areas=${AREAS:-1000}
entries=${ENTRIES:-1000}
runs=${RUNS:-5}
[[ -x $binary ]] || { echo "missing $binary" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-bench.XXXXXX")
socket="qrbl-search-bench-$$"
pane=search
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT
source "$here/../tests/e2e/lib/tmux_pane.sh"
source "$here/timing.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
now() { echo "$EPOCHREALTIME"; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
# The pane is looked at closely: the wait is what is measured. A wait that
# never ends stops the bench with the screen it stuck on.
wait_step=0.005
wait_tries=6000
waited() {
    wait_until "$@" && return 0
    echo "gave up waiting: $*" >&2
    capture >&2
    exit 1
}

# The review's title names the highlighted entry's area without the totals
# the main screen's title shows.
review_shown() { row_matches 2 "AREA[0-9]+:  ═*╠"; }

board=$work/bbs
python3 "$here/generate_bbs.py" tree "$board" --areas "$areas" --entries "$entries" \
    --on-disk-every 50 --dupes 0.02
last_list=$(printf '%s\n' "$board"/files/*/files.bbs | tail -1)
printf 'QLOCATE1.ZIP  Zqxj only the last area holds this\r\n' >>"$last_list"
needle="zqxj only the last"
grep_lists() { grep -i -F "$needle" files/*/files.bbs; }
sync

best_dupelist="" best_grep=""
for ((i = 0; i < runs; i++)); do
    best_dupelist=$(smaller "$(seconds "$board" "$binary" -dupelist)" "$best_dupelist")
    best_grep=$(smaller "$(seconds "$board" grep_lists)" "$best_grep")
done
(cd "$board" && /usr/bin/time -f '%M' -o "$work/peak.txt" "$binary" -dupelist >/dev/null 2>&1)
dupelist_kbytes=$(cat "$work/peak.txt")

shell_dir=$board shell_columns=100 shell_rows=30
tmux_started=1
start_shell
keys "exec '$binary'" Enter
waited screen_has "AREA0001"
program=$(pgrep -n -f "^$binary\$")

best_search="" best_locate=""
for ((i = 0; i < runs; i++)); do
    keys M-f
    waited screen_has "dupe searcH"
    keys h
    waited screen_has "<esc> to cancel, <enter> to select"
    keys F10
    waited screen_has "*("
    start=$(now)
    keys Enter
    waited review_shown
    best_search=$(smaller "$(since "$start")" "$best_search")
    keys Escape
    waited row_matches 2 "AREA[0-9]+: .*\("
    wait_settled

    keys M-f
    waited screen_has "dupe searcH"
    keys l
    waited screen_has "String???"
    keys "$needle"
    start=$(now)
    keys Enter
    waited row_matches 3 "QLOCATE1\.ZIP"
    best_locate=$(smaller "$(since "$start")" "$best_locate")
    keys Escape
    waited screen_has "DONE!!"
    waited screen_lacks "DONE!!"
done
search_kbytes=$(awk '/^VmHWM:/ { print $2 }' "/proc/$program/status")

printf 'dupe search %7s s   -dupelist %7s s   ratio %5s (goal <= 1.2)\n' "$best_search" \
    "$best_dupelist" "$(ratio "$best_search" "$best_dupelist")"
printf 'memory peak %7s kB  -dupelist %7s kB  ratio %5s (goal <= 2)\n' "$search_kbytes" \
    "$dupelist_kbytes" "$(ratio "$search_kbytes" "$dupelist_kbytes")"
printf 'Locate      %7s s   grep -i -F %6s s   ratio %5s (goal <= 2)\n' "$best_locate" \
    "$best_grep" "$(ratio "$best_locate" "$best_grep")"
