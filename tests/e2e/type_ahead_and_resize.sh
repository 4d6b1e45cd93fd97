#!/usr/bin/env bash
# Keys typed while a timed box is up, and a resize while a dialog is open, on
# a copy of the sample BBS in tmux. rEname NEWS.TXT to a name that is taken:
# x and Enter typed while "Sorry, I cannot rename ..." is up go with the box
# and never reach the name prompt that follows, so nothing is renamed. Then
# the terminal grows while the help box, and then the File menu, is open:
# the panes take the new size once the dialog is closed.
source "$(dirname "$0")/lib/preamble.sh" ahead

lay_out_sample_bbs
newup="$work/bbs/files/newup"

start_shell
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

# NEWS.TXT is the fifth entry (four comment lines above it).
for _ in 1 2 3 4; do keys Down; done
wait_cursor_on NEWS.TXT || fail "Down did not reach NEWS.TXT"
keys M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu"
keys e
wait_gone "Adopt Orphans" || fail "rEname did not close the menu"
wait_for "╣NEWS.TXT╠" || fail "rEname did not ask for the new name"
keys "FAQ.DOC" Enter
wait_for "Sorry, I cannot rename the file to that name" || fail "no box for a name that is taken"
keys x Enter
wait_gone "Sorry, I cannot rename the file to that name" || fail "the box did not go"
wait_for "╣NEWS.TXT╠" || fail "no name prompt after the box"
wait_settled || fail "the screen did not settle"
[[ -e "$newup/x" ]] && fail "keys typed while the box was up renamed NEWS.TXT to x"
# The prompt is up and empty: Esc gives the rename up.
keys Escape
wait_for "rename aborted" || fail "the name prompt did not wait for a key typed after it showed"
wait_gone "rename aborted"
[[ -f "$newup/NEWS.TXT" && ! -e "$newup/x" ]] || fail "NEWS.TXT was renamed"

# 100x30 to 120x36 while the help box is open; a key closes it.
keys F1
wait_for "Main Help" || fail "F1 did not show the help"
tmx resize-window -t "$pane" -x 120 -y 36
wait_settled || fail "the screen did not settle after the resize"
keys Space
wait_gone "Main Help" || fail "the help box stayed"
wait_row 36 '^╚' || fail "the panes did not take the new size after the help box"

# Back to 100x30 while the File menu is open; Esc closes it.
keys M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu"
tmx resize-window -t "$pane" -x 100 -y 30
wait_settled || fail "the screen did not settle after the resize"
keys Escape
wait_gone "Adopt Orphans" || fail "the File menu stayed"
wait_row 30 '^╚' || fail "the panes did not take the new size after the menu"

keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

finish "type-ahead and resize: passed"
