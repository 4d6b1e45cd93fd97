#!/usr/bin/env bash
# dupe searcH and Locate on a copy of the sample BBS, in tmux. The search over
# every area shows NEWS.TXT of NEWUP and of TEXTS; r removes the TEXTS line
# (files.bkp kept, the list written at once). Locate finds "december" in
# NEWS.TXT's description and, after Esc, shows NEWUP from its top again.
set -u
export LC_ALL=C.UTF-8
source_dir="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
socket="qrbl-dupes-$$-$RANDOM"
pane=dupes
source "$(dirname "$0")/lib/tmux_pane.sh"
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

bash "$source_dir/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null || fail "the sample could not be laid out"
texts="$work/bbs/files/texts"
cp "$texts/files.bbs" "$work/texts-before"

start_shell_in_bbs
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

tmx send-keys -t dupes M-f
wait_for "dupe searcH" || fail "the File menu did not open"
tmx send-keys -t dupes h
wait_for "<esc> to cancel, <enter> to select" || fail "no area list for the search"
tmx send-keys -t dupes F10
sleep 0.2
tmx send-keys -t dupes Enter
wait_for "An older copy of the BBS news" || fail "the review does not show TEXTS' NEWS.TXT"
capture | grep -qE '^║ NEWS\.TXT .*December' || fail "the review does not show NEWUP's NEWS.TXT first"
capture | grep -q 'SYSMON.ZIP' && fail "a name listed twice in one area only is shown"
tmx send-keys -t dupes Down
wait_for "TEXTS: Texts and documentation" || fail "the title does not follow the cursor to TEXTS"
tmx send-keys -t dupes r
wait_for "These files?  <F1> = Help" || fail "r did not show the selected file"
tmx send-keys -t dupes Enter
wait_gone "An older copy of the BBS news" || fail "the removed duplicate is still shown"
grep -q "^NEWS.TXT" "$texts/files.bbs" && fail "the TEXTS list still names NEWS.TXT"
cmp -s "$texts/files.bkp" "$work/texts-before" || fail "the first write did not keep files.bkp"
tmx send-keys -t dupes Escape
wait_for "NEWUP: New uploads  (" || fail "Esc did not leave the review"

# Polls until the first row of pane 1 matches the expression.
top_row_shows() {
    local i
    for ((i = 0; i < 300; i++)); do
        capture | sed -n 3p | grep -qE -- "$1" && return 0
        sleep 0.05
    done
    return 1
}

tmx send-keys -t dupes M-f
wait_for "dupe searcH" || fail "the File menu did not open again"
tmx send-keys -t dupes l
wait_for "String???" || fail "Locate did not ask for a text"
tmx send-keys -t dupes december Enter
top_row_shows "^║ NEWS\.TXT " || fail "the match is not shown at the pane's top"
tmx send-keys -t dupes Escape
# The end: NEWUP read again, its first line on the pane's top row.
top_row_shows "^║ COMMENTS " || fail "NEWUP is not shown from its top again"
wait_gone "DONE!!" || fail "the end was not told"
tmx send-keys -t dupes M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

expected="$work/texts-expected"
grep -v "^NEWS.TXT" "$work/texts-before" >"$expected"
cmp -s "$texts/files.bbs" "$expected" || {
    fail "the TEXTS list is not the old one without NEWS.TXT"
    diff "$expected" "$texts/files.bbs" | sed 's/^/    /'
}

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "dupe search and locate on the sample: passed"
