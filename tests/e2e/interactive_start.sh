#!/usr/bin/env bash
# The real binary started without arguments in tmux: the menu bar and both
# panes with their areas' lists, a few keys, Alt-X, then the shell exactly as
# it was; a screen of fewer than twenty rows is refused with the usual
# message; a batch run leaves the terminal alone.
set -u
export LC_ALL=C.UTF-8

binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
socket="qrbl-start-$$-$RANDOM"
pane=start
source "$(dirname "$0")/lib/tmux_pane.sh"
cleanup() {
    tmx kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bbs"
printf 'BBS_TYPE GENERIC\r\nsysinfo %s/areas.txt\r\n' "$work" >"$work/bbs/quorbel.cfg"
printf 'Window2area 1\r\n' >>"$work/bbs/quorbel.cfg"
for area in a b c; do
    mkdir -p "$work/$area"
    for n in 1 2 3 4 5 6 7 8 9 10 11 12; do
        printf '%s%02d.ZIP      file %s of area %s\r\n' "${area^^}" "$n" "$n" "$area"
    done >"$work/$area/files.bbs"
done
printf 'AREACOUNT 3\r\nA %s/a %s/a/files.bbs One\r\nB %s/b %s/b/files.bbs Two\r\nC %s/c %s/c/files.bbs Three\r\n' \
    "$work" "$work" "$work" "$work" "$work" "$work" >"$work/areas.txt"

tmx new-session -d -s start -x 80 -y 25 \
    "env -i HOME='$work' PATH='$PATH' LANG=C.UTF-8 TERM=xterm-256color PS1='$ ' bash --norc --noprofile"
wait_for '$' || fail "no shell"
tmx send-keys -t start "cd '$work/bbs'; stty -g > ../before; echo BEFORE-\$((40+2))" Enter
wait_for "BEFORE-42" || fail "the shell did not start"

tmx send-keys -t start "'$binary'; echo STATUS-\$?" Enter
wait_for "A: One" || fail "pane 1 does not show area A"
wait_for "B: Two" || fail "pane 2 does not show area B"
wait_for "A01.ZIP      file 1 of area a" || fail "pane 1 does not show its list"
screen="$(capture)"
grep -qF "BEFORE-42" <<<"$screen" && fail "not on the alternate screen"
grep -qF " File       Sort  Description" <<<"$screen" || fail "no menu bar"
# Space marks the first entry; ] goes to area B in pane 1; Tab and End move
# the cursor in pane 2.
tmx send-keys -t start Space
wait_for "*A01.ZIP" || fail "Space did not mark the entry"
tmx send-keys -t start "]"
wait_for "B: Two" || fail "] did not go to the next area"
wait_gone "A: One" || fail "pane 1 still shows area A"
# The cursor bar is grey without a ColourHighlight line: bright white on
# grey (SGR 47 or 100-107 for the background) on the cursor's row.
bar_row="$(tmx capture-pane -e -p -t start | sed -n '3p')"
grep -qE $'\e\\[[0-9;]*(47|10[0-7])[;m]' <<<"$bar_row" || fail "no grey cursor bar: $(cat -v <<<"$bar_row")"
# [ from the first area goes to the last; A and a typed number choose one.
tmx send-keys -t start "["
tmx send-keys -t start "["
wait_for "C: Three" || fail "[ at the first area did not go to the last"
tmx send-keys -t start a
wait_for "<esc> to cancel, <enter> to select" || fail "A did not open the area list"
tmx send-keys -t start 1
wait_for "0-2" || fail "a digit did not open the number entry"
tmx send-keys -t start Enter
sleep 0.2
tmx send-keys -t start Enter
wait_for "B: Two" || fail "the typed area was not chosen"
# Date and size columns, then Tab and End in pane 2, S saves nothing changed.
tmx send-keys -t start z d
wait_for "OFFLINE" || fail "the date column did not appear"
tmx send-keys -t start Tab End s
wait_for "*B12.ZIP" && fail "a mark in the wrong pane"
tmx send-keys -t start M-x
wait_for "STATUS-0" || fail "the program did not end with status 0 after Alt-X"
capture | grep -qF "B01.ZIP" && fail "the panes stayed on the shell's screen"
expect_terminal_restored "$work/before" "$work/after" after-run

# A batch run: no alternate screen, its output stays on the shell's screen.
tmx send-keys -t start "clear; '$binary' -nonsense; echo BATCH-\$?" Enter
# An unknown option is a failure cron must see: status 1, the line on
# standard error (still the shell's screen).
wait_for "BATCH-1" || fail "the batch run with an unknown option did not end with status 1"
capture | grep -qF "I don't understand the command line option: -nonsense" ||
    fail "the batch message is not on the shell's screen"

# Fewer than twenty rows.
tmx resize-window -t start -x 80 -y 19
tmx send-keys -t start "clear; '$binary'; echo SMALL-\$?" Enter
wait_for "SMALL-255" || fail "a 19-row screen was not refused with status 255"
capture | grep -qF "Sorry, you must run in a screen with at least 20 rows" ||
    fail "the small-screen message is missing"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "interactive start: passed"
