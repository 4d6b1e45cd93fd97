#!/usr/bin/env bash
# The real binary started without arguments in tmux: the area count in a
# box until a key, then the shell exactly as it was; a screen of fewer than
# twenty rows is refused with the designed message; a batch run leaves the
# terminal alone.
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
printf 'AREACOUNT 3\r\nA /srv/a /srv/a/files.bbs One\r\nB /srv/b /srv/b/files.bbs Two\r\nC /srv/c /srv/c/files.bbs Three\r\n' \
    >"$work/areas.txt"

tmx new-session -d -s start -x 80 -y 25 \
    "env -i HOME='$work' PATH='$PATH' LANG=C.UTF-8 TERM=xterm-256color PS1='$ ' bash --norc --noprofile"
wait_for '$' || fail "no shell"
tmx send-keys -t start "cd '$work/bbs'; stty -g > ../before; echo BEFORE-\$((40+2))" Enter
wait_for "BEFORE-42" || fail "the shell did not start"

tmx send-keys -t start "'$binary'; echo STATUS-\$?" Enter
wait_for "QUORBEL/2 v1.21: 3 areas loaded." || fail "the area count is not shown"
capture | grep -qF "BEFORE-42" && fail "not on the alternate screen"
tmx send-keys -t start Down
wait_for "STATUS-0" || fail "the program did not end with status 0 after a key"
capture | grep -qF "areas loaded" && fail "the box stayed on the shell's screen"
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
