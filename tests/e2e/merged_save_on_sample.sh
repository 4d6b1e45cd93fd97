#!/usr/bin/env bash
# A save over a list that cron sorted meanwhile, in tmux on a copy of the
# sample BBS: a description of NEWUP is edited, `quorbel -sort` runs from a
# shell, S saves. The list then holds the edit in the sorted order, the
# sysop is told so, and files.bkp holds the sorted list the save replaced.
set -u
export LC_ALL=C.UTF-8
source_dir="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
socket="qrbl-merge-$$-$RANDOM"
pane=merge
source "$(dirname "$0")/lib/tmux_pane.sh"
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

bash "$source_dir/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null || fail "the sample could not be laid out"
newup="$work/bbs/files/newup"
# The sysop's editor: it puts a word before the description.
printf '#!/bin/sh\nsed -i "1s/^/EDITED /" "$1"\n' >"$work/edit.sh"
chmod +x "$work/edit.sh"
printf 'externaledit %s\n' "$work/edit.sh" >>"$work/bbs/quorbel.cfg"

start_shell_in_bbs
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
# QMODEM.TXT is the sixth entry: Alt-E edits its description.
for _ in 1 2 3 4 5; do tmx send-keys -t "$pane" Down; done
tmx send-keys -t "$pane" M-e
wait_for "62 EDITED Notes on" || fail "the edit does not show in the pane"

# Cron sorts every list meanwhile.
(cd "$work/bbs" && "$binary" -sort >"$work/sort.out" 2>"$work/sort.err") ||
    fail "-sort failed: $(cat "$work/sort.err")"
cp "$newup/files.bbs" "$work/sorted"
cmp -s "$work/sorted" "$newup/files.bkp" && fail "-sort did not change the order"

tmx send-keys -t "$pane" s
wait_for "the list had changed on disk" || fail "no word of the merge"
capture | grep -q "sorted elsewhere" || fail "the notice does not say the list was sorted"
sleep 2.2
tmx send-keys -t "$pane" M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

cmp -s "$newup/files.bkp" "$work/sorted" || fail "files.bkp is not the sorted list"
sed 's/^QMODEM\.TXT    Notes/QMODEM.TXT    EDITED Notes/' "$work/sorted" >"$work/expected"
cmp -s "$work/expected" "$work/sorted" && fail "the expected list holds no edit"
cmp -s "$newup/files.bbs" "$work/expected" || {
    fail "files.bbs is not the sorted list with the edit"
    diff "$work/expected" "$newup/files.bbs" | sed 's/^/    /'
}
((failures == 0)) && echo "merged save: the edit is in the sorted list, files.bkp holds the sorted one"
exit "$failures"
