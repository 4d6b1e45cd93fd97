#!/usr/bin/env bash
# Keys typed while a timed box is up, and a resize while a dialog is open, on
# a copy of the sample BBS in tmux. rEname NEWS.TXT to a name that is taken:
# x and Enter typed while "Sorry, I cannot rename ..." is up go with the box
# and never reach the name prompt that follows, so nothing is renamed. Then
# the terminal grows while the help box, and then the File menu, is open:
# the panes take the new size once the dialog is closed.
set -u
export LC_ALL=C.UTF-8
source_dir="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
socket="qrbl-ahead-$$-$RANDOM"
pane=ahead
source "$(dirname "$0")/lib/tmux_pane.sh"
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

bash "$source_dir/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null || fail "the sample could not be laid out"
newup="$work/bbs/files/newup"

start_shell_in_bbs
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

# NEWS.TXT is the fifth entry (four comment lines above it).
for _ in 1 2 3 4; do tmx send-keys -t "$pane" Down; done
sleep 0.2
tmx send-keys -t "$pane" M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu"
tmx send-keys -t "$pane" e
wait_gone "Adopt Orphans" || fail "rEname did not close the menu"
sleep 0.3
tmx send-keys -t "$pane" "FAQ.DOC" Enter
wait_for "Sorry, I cannot rename the file to that name" || fail "no box for a name that is taken"
tmx send-keys -t "$pane" x Enter
wait_gone "Sorry, I cannot rename the file to that name" || fail "the box did not go"
sleep 0.5
[[ -e "$newup/x" ]] && fail "keys typed while the box was up renamed NEWS.TXT to x"
# The prompt is up and empty: Esc gives the rename up.
tmx send-keys -t "$pane" Escape
wait_for "rename aborted" || fail "the name prompt did not wait for a key typed after it showed"
wait_gone "rename aborted"
[[ -f "$newup/NEWS.TXT" && ! -e "$newup/x" ]] || fail "NEWS.TXT was renamed"

# 100x30 to 120x36 while the help box is open; a key closes it.
tmx send-keys -t "$pane" F1
wait_for "Main Help" || fail "F1 did not show the help"
tmx resize-window -t "$pane" -x 120 -y 36
sleep 0.5
tmx send-keys -t "$pane" Space
wait_gone "Main Help" || fail "the help box stayed"
bottom_row() { capture | sed -n "${1}p"; }
for _ in $(seq 1 60); do
    [[ "$(bottom_row 36)" == ╚* ]] && break
    sleep 0.05
done
[[ "$(bottom_row 36)" == ╚* ]] || fail "the panes did not take the new size after the help box"

# Back to 100x30 while the File menu is open; Esc closes it.
tmx send-keys -t "$pane" M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu"
tmx resize-window -t "$pane" -x 100 -y 30
sleep 0.5
tmx send-keys -t "$pane" Escape
wait_gone "Adopt Orphans" || fail "the File menu stayed"
for _ in $(seq 1 60); do
    [[ "$(bottom_row 30)" == ╚* ]] && break
    sleep 0.05
done
[[ "$(bottom_row 30)" == ╚* ]] || fail "the panes did not take the new size after the menu"

tmx send-keys -t "$pane" M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "type-ahead and resize: passed"
