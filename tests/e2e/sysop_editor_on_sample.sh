#!/usr/bin/env bash
# Alt-E on a copy of the sample BBS, which names no externaledit: the
# description goes to the editor $VISUAL names, as Linux programs find one,
# and what it writes becomes the description; S saves it.
source "$(dirname "$0")/lib/preamble.sh" editor

lay_out_sample_bbs
grep -qi '^externaledit' "$work/bbs/quorbel.cfg" && fail "the sample names an externaledit"
# The sysop's editor: it writes a new text over the file it is given.
printf '#!/bin/sh\nprintf "Edited-by-VISUAL\\n" > "$1"\n' >"$work/editor.sh"
chmod +x "$work/editor.sh"

start_shell "VISUAL='$work/editor.sh'"
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
for _ in 1 2 3 4; do keys Down; done
wait_cursor_on NEWS.TXT || fail "Down did not reach NEWS.TXT"
keys M-e
wait_for "Edited-by-VISUAL" || fail "Alt-E did not use the editor \$VISUAL names"
keys s M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"
grep -q "^NEWS.TXT  *Edited-by-VISUAL" "$work/bbs/files/newup/files.bbs" ||
    fail "the saved list does not hold the edited description"

finish "the sysop's editor on the sample BBS: passed"
