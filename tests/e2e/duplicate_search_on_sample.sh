#!/usr/bin/env bash
# dupe searcH and Locate on a copy of the sample BBS, in tmux. The search over
# every area shows NEWS.TXT of NEWUP and of TEXTS; r removes the TEXTS line
# (files.bkp kept, the list written at once). Locate finds "december" in
# NEWS.TXT's description and, after Esc, shows NEWUP from its top again.
source "$(dirname "$0")/lib/preamble.sh" dupes

lay_out_sample_bbs
texts="$work/bbs/files/texts"
cp "$texts/files.bbs" "$work/texts-before"

start_shell
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

keys M-f
wait_for "dupe searcH" || fail "the File menu did not open"
keys h
wait_for "<esc> to cancel, <enter> to select" || fail "no area list for the search"
keys F10
wait_for "*(005)" || fail "F10 did not choose every area"
keys Enter
wait_for "An older copy of the BBS news" || fail "the review does not show TEXTS' NEWS.TXT"
capture | grep -qE '^║ NEWS\.TXT .*December' || fail "the review does not show NEWUP's NEWS.TXT first"
capture | grep -q 'SYSMON.ZIP' && fail "a name listed twice in one area only is shown"
keys Down
wait_for "TEXTS: Texts and documentation" || fail "the title does not follow the cursor to TEXTS"
keys r
wait_for "These files?  <F1> = Help" || fail "r did not show the selected file"
keys Enter
wait_gone "An older copy of the BBS news" || fail "the removed duplicate is still shown"
grep -q "^NEWS.TXT" "$texts/files.bbs" && fail "the TEXTS list still names NEWS.TXT"
cmp -s "$texts/files.bkp" "$work/texts-before" || fail "the first write did not keep files.bkp"
keys Escape
wait_for "NEWUP: New uploads  (" || fail "Esc did not leave the review"

keys M-f
wait_for "dupe searcH" || fail "the File menu did not open again"
keys l
wait_for "String???" || fail "Locate did not ask for a text"
keys december Enter
wait_row 3 "^║ NEWS\.TXT " || fail "the match is not shown at the pane's top"
keys Escape
# The end: NEWUP read again, its first line on the pane's top row.
wait_row 3 "^║ COMMENTS " || fail "NEWUP is not shown from its top again"
wait_gone "DONE!!" || fail "the end was not told"
keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

expected="$work/texts-expected"
grep -v "^NEWS.TXT" "$work/texts-before" >"$expected"
cmp -s "$texts/files.bbs" "$expected" || {
    fail "the TEXTS list is not the old one without NEWS.TXT"
    diff "$expected" "$texts/files.bbs" | sed 's/^/    /'
}

finish "dupe search and locate on the sample: passed"
