#!/usr/bin/env bash
# Ctrl-Z on a copy of the sample BBS, in tmux, started from an interactive
# shell: the program stops as a job with the terminal given back whole (main
# screen, modes as before), a macro it started goes on meanwhile, and after
# `fg` the screen is drawn again and the program goes on to a clean Alt-X.
source "$(dirname "$0")/lib/preamble.sh" ctrlz

lay_out_sample_bbs
# A macro that runs on for a while after it has begun.
printf '#!/bin/sh\n: > "%s/macro-started"\nsleep 2\n: > "%s/macro-done"\n' "$work" "$work" >"$work/macro.sh"
chmod +x "$work/macro.sh"
printf 'Macro3 %s\n' "$work/macro.sh" >>"$work/bbs/quorbel.cfg"

start_shell
# Started alone: the shell would go on to the next command of a list when
# the job stops. `fg` then reports the exit status.
keys "'$binary'" Enter
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

# F3 on NEWS.TXT starts the macro; Ctrl-Z once it runs.
for _ in 1 2 3 4; do keys Down; done
wait_cursor_on NEWS.TXT || fail "Down did not reach NEWS.TXT"
keys F3
wait_until test -e "$work/macro-started" || fail "the macro did not start"
keys C-z
wait_for "Stopped" || fail "Ctrl-Z did not stop the program as a job"
expect_terminal_restored "$work/before" "$work/stopped" stopped
wait_until test -e "$work/macro-done" || fail "the macro did not go on while the program was stopped"
capture | grep -qF "NEWUP: New uploads" && fail "the program's screen is shown while it is stopped"

keys "fg; echo STATUS-\$?" Enter
wait_for "NEWUP: New uploads" || fail "fg did not draw the screen again"
wait_for "UTILS: Utilities" || fail "fg did not draw pane 2 again"
screen="$(capture)"
grep -qF " File       Sort  Description" <<<"$screen" || fail "fg did not draw the menu bar again"
grep -qF "MODES-42" <<<"$screen" && fail "the shell's lines show through the program's screen"
[[ "$(tmx display -p -t "$pane" '#{alternate_on}')" == 1 ]] || fail "fg did not take the alternate screen again"
# The program reads keys again: Space marks the cursor's entry.
keys Space
wait_for "*NEWS.TXT" || fail "keys do not reach the program after fg"

keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"
expect_terminal_restored "$work/before" "$work/after" end

finish "Ctrl-Z and fg on the sample BBS: all checks passed"
