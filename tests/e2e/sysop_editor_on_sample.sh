#!/usr/bin/env bash
# Alt-E on a copy of the sample BBS, which names no externaledit: the
# description goes to the editor $VISUAL names, as Linux programs find one,
# and what it writes becomes the description; S saves it.
set -u
export LC_ALL=C.UTF-8
source_dir="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
socket="qrbl-editor-$$-$RANDOM"
pane=editor
source "$(dirname "$0")/lib/tmux_pane.sh"
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

bash "$source_dir/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null || fail "the sample could not be laid out"
grep -qi '^externaledit' "$work/bbs/quorbel.cfg" && fail "the sample names an externaledit"
# The sysop's editor: it writes a new text over the file it is given.
printf '#!/bin/sh\nprintf "Edited-by-VISUAL\\n" > "$1"\n' >"$work/editor.sh"
chmod +x "$work/editor.sh"

start_shell_in_bbs "VISUAL='$work/editor.sh'"
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
for _ in 1 2 3 4; do tmx send-keys -t "$pane" Down; done
tmx send-keys -t "$pane" M-e
wait_for "Edited-by-VISUAL" || fail "Alt-E did not use the editor \$VISUAL names"
tmx send-keys -t "$pane" s
sleep 0.3
tmx send-keys -t "$pane" M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"
grep -q "^NEWS.TXT  *Edited-by-VISUAL" "$work/bbs/files/newup/files.bbs" ||
    fail "the saved list does not hold the edited description"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "the sysop's editor on the sample BBS: passed"
