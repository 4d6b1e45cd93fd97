#!/usr/bin/env bash
# The mouse on a copy of the sample BBS, in tmux: the terminal is asked for
# SGR mouse reports while the program runs; a click on the third row of
# pane 2 makes that pane active with the cursor there (Space then marks that
# entry), a double click marks another, a click on the File title and one on
# its Unmark all item unmark both; after Alt-X mouse reporting is off again
# and the terminal as it was. The reports are sent as the raw bytes a
# terminal sends.
source "$(dirname "$0")/lib/preamble.sh" mouse

# The bytes of an SGR report, sent raw: button code, column and row from 1,
# M for a press and m for a release.
send_raw() { tmx send-keys -t "$pane" -H $(printf '%s' "$1" | od -An -tx1); }
click() { printf '\e[<0;%d;%dM\e[<0;%d;%dm' "$1" "$2" "$1" "$2"; }
mouse_flags() { tmx display -p -t "$pane" '#{mouse_standard_flag}#{mouse_sgr_flag}'; }

lay_out_sample_bbs

start_shell
[[ "$(mouse_flags)" == "00" ]] || fail "the shell had mouse reporting on before the run"
run_program
wait_for "UTILS: Utilities" || fail "pane 2 does not show UTILS"
[[ "$(mouse_flags)" == "11" ]] || fail "mouse reporting (1000 in the SGR form) is not on: $(mouse_flags)"

# Side by side on 100 columns: pane 2's inner area is columns 51 to 98 from
# row 2; its third row (screen row 4, the fifth counted from 1) holds
# DISKCHK.ARJ. Pane 1 is active at the start.
send_raw "$(click 61 5)"
keys Space
wait_for "*DISKCHK.ARJ" || fail "the click did not put pane 2's cursor on its third row"
capture | grep -qF "*SYSMON.ZIP" && fail "Space marked another entry"

# A double click (two presses in one burst) on OLDTOOL.ARC, pane 2's fifth row.
send_raw "$(click 61 7)$(click 61 7)"
wait_for "*OLDTOOL.ARC" || fail "the double click did not mark OLDTOOL.ARC"
grep -qF "*DISKCHK.ARJ" <<<"$(capture)" || fail "the double click lost the other mark"

# File on the menu bar, then its eleventh item, Unmark all (screen row 12).
send_raw "$(click 3 1)"
wait_for "Unmark all" || fail "a click on File did not open the File menu"
send_raw "$(click 5 13)"
wait_gone "Unmark all" || fail "the click on the item did not close the menu"
wait_gone "*OLDTOOL.ARC" || fail "Unmark all did not unmark"
capture | grep -qF "*DISKCHK.ARJ" && fail "Unmark all left a mark"

keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"
[[ "$(mouse_flags)" == "00" ]] || fail "mouse reporting stayed on after the end: $(mouse_flags)"
expect_terminal_restored "$work/before" "$work/after" end

finish "mouse on the sample: click, double click and the File menu work"
