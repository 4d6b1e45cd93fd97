#!/usr/bin/env bash
# The real binary started without arguments in tmux: the menu bar and both
# panes with their areas' lists, a few keys, Alt-X, then the shell exactly as
# it was; a screen of fewer than twenty rows is refused with the usual
# message; a batch run leaves the terminal alone.
source "$(dirname "$0")/lib/preamble.sh" start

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

shell_columns=80
shell_rows=25
# No ColourHighlight line: the cursor bar is grey (SGR 47, or 100-107).
cursor_background='47|10[0-7]'
start_shell
run_program
wait_for "A: One" || fail "pane 1 does not show area A"
wait_for "B: Two" || fail "pane 2 does not show area B"
wait_for "A01.ZIP      file 1 of area a" || fail "pane 1 does not show its list"
screen="$(capture)"
grep -qF "READY-42" <<<"$screen" && fail "not on the alternate screen"
grep -qF " File       Sort  Description" <<<"$screen" || fail "no menu bar"
# Space marks the first entry; ] goes to area B in pane 1; Tab and End move
# the cursor in pane 2.
keys Space
wait_for "*A01.ZIP" || fail "Space did not mark the entry"
keys "]"
wait_for "B: Two" || fail "] did not go to the next area"
wait_gone "A: One" || fail "pane 1 still shows area A"
# The cursor bar is grey without a ColourHighlight line: bright white on
# grey (SGR 47 or 100-107 for the background) on the cursor's row.
bar_row="$(capture_colours | sed -n '3p')"
grep -qE $'\e\\[[0-9;]*(47|10[0-7])[;m]' <<<"$bar_row" || fail "no grey cursor bar: $(cat -v <<<"$bar_row")"
# [ from the first area goes to the last; A and a typed number choose one.
keys "["
keys "["
wait_for "C: Three" || fail "[ at the first area did not go to the last"
keys a
wait_for "<esc> to cancel, <enter> to select" || fail "A did not open the area list"
keys 1
wait_for "0-2" || fail "a digit did not open the number entry"
keys Enter
wait_gone "0-2" || fail "Enter did not close the number entry"
keys Enter
wait_for "B: Two" || fail "the typed area was not chosen"
# Date and size columns, then Tab and End in pane 2, S saves nothing changed.
keys z d
wait_for "OFFLINE" || fail "the date column did not appear"
keys Tab End
wait_cursor_on B12.ZIP || fail "End did not go to the last entry of pane 2"
keys s
wait_settled || fail "the screen did not settle after S"
screen_has "*B12.ZIP" && fail "a mark in the wrong pane"
keys M-x
wait_for "STATUS-0" || fail "the program did not end with status 0 after Alt-X"
capture | grep -qF "B01.ZIP" && fail "the panes stayed on the shell's screen"
expect_terminal_restored "$work/before" "$work/after" after-run

# A batch run: no alternate screen, its output stays on the shell's screen.
keys "clear; '$binary' -nonsense; echo BATCH-\$?" Enter
# An unknown option is a failure cron must see: status 1, the line on
# standard error (still the shell's screen).
wait_for "BATCH-1" || fail "the batch run with an unknown option did not end with status 1"
capture | grep -qF "I don't understand the command line option: -nonsense" ||
    fail "the batch message is not on the shell's screen"

# Fewer than twenty rows.
tmx resize-window -t start -x 80 -y 19
keys "clear; '$binary'; echo SMALL-\$?" Enter
wait_for "SMALL-255" || fail "a 19-row screen was not refused with status 255"
capture | grep -qF "Sorry, you must run in a screen with at least 20 rows" ||
    fail "the small-screen message is missing"

finish "interactive start: passed"
