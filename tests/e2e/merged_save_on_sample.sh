#!/usr/bin/env bash
# A save over a list that cron sorted meanwhile, in tmux on a copy of the
# sample BBS: a description of NEWUP is edited, `quorbel -sort` runs from a
# shell, S saves. The list then holds the edit in the sorted order, the
# sysop is told so, and files.bkp holds the sorted list the save replaced.
source "$(dirname "$0")/lib/preamble.sh" merge

lay_out_sample_bbs
newup="$work/bbs/files/newup"
# The sysop's editor: it puts a word before the description.
printf '#!/bin/sh\nsed -i "1s/^/EDITED /" "$1"\n' >"$work/edit.sh"
chmod +x "$work/edit.sh"
printf 'externaledit %s\n' "$work/edit.sh" >>"$work/bbs/quorbel.cfg"

start_shell
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
# QMODEM.TXT is the sixth entry: Alt-E edits its description.
for _ in 1 2 3 4 5; do keys Down; done
wait_cursor_on QMODEM.TXT || fail "Down did not reach QMODEM.TXT"
keys M-e
wait_for "62 EDITED Notes on" || fail "the edit does not show in the pane"

# Cron sorts every list meanwhile.
(cd "$work/bbs" && "$binary" -sort >"$work/sort.out" 2>"$work/sort.err") ||
    fail "-sort failed: $(cat "$work/sort.err")"
cp "$newup/files.bbs" "$work/sorted"
cmp -s "$work/sorted" "$newup/files.bkp" && fail "-sort did not change the order"

keys s
wait_for "the list had changed on disk" || fail "no word of the merge"
capture | grep -q "sorted elsewhere" || fail "the notice does not say the list was sorted"
# The notice is a timed box: a key typed while it shows would only end it.
wait_gone "the list had changed on disk" || fail "the notice stayed"
keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

cmp -s "$newup/files.bkp" "$work/sorted" || fail "files.bkp is not the sorted list"
sed 's/^QMODEM\.TXT    Notes/QMODEM.TXT    EDITED Notes/' "$work/sorted" >"$work/expected"
cmp -s "$work/expected" "$work/sorted" && fail "the expected list holds no edit"
cmp -s "$newup/files.bbs" "$work/expected" || {
    fail "files.bbs is not the sorted list with the edit"
    diff "$work/expected" "$newup/files.bbs" | sed 's/^/    /'
}
finish "merged save: the edit is in the sorted list, files.bkp holds the sorted one"
