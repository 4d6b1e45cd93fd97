#!/usr/bin/env bash
# The main screen's keys: their cost must not grow with the list, and one
# key writes little to the terminal.
#   - instructions (callgrind) for 50 rounds of Down, PgDn, End and Home on
#     a 1 000-entry list and on lists of 100 000 and 1 000 000 entries, as
#     ratios;
#   - the bytes a terminal gets for a Down that scrolls and for a PgDn at
#     80x25 and 200x60.
#   bench/run_main_screen_bench.sh BUILD_DIR   (a Release build)
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench=$build/bench/bench_main_screen
[[ -x $bench ]] || { echo "missing $bench" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qrbl-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

instructions() {  # ENTRIES KEYS [utf8]: instructions of one run
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$bench" "$1" 80 25 "$2" ${3:-} \
        >/dev/null 2>"$work/cg.err"
    awk '/^summary:/ { print $2 }' "$work/cg.out"
}
# The keys' own cost: a run with 50 rounds less one with none, so building
# the list does not count.
keys_cost() {
    local with without
    with=$(instructions "$1" 50 ${2:-})
    without=$(instructions "$1" 0 ${2:-})
    echo $((with - without))
}
small=$(keys_cost 1000)
large=$(keys_cost 100000)
echo "keys on 1 000 entries:   $small instructions"
echo "keys on 100 000 entries: $large instructions"
awk -v a="$large" -v b="$small" 'BEGIN { printf "ratio 100 000 / 1 000: %.2f (goal: within 1.2)\n", a / b }'
largest=$(keys_cost 1000000)
echo "keys on 1 000 000 entries: $largest instructions"
awk -v a="$largest" -v b="$small" 'BEGIN { printf "ratio 1 000 000 / 1 000: %.2f (goal: within 1.2)\n", a / b }'
# UTF-8 descriptions on a UTF-8 terminal cost per key what ASCII ones cost.
utf8=$(keys_cost 100000 utf8)
echo "keys on 100 000 UTF-8 entries: $utf8 instructions"
awk -v a="$utf8" -v b="$large" 'BEGIN { printf "ratio UTF-8 / ASCII: %.2f\n", a / b }'
"$bench" 1000 80 25 0
"$bench" 1000 200 60 0
