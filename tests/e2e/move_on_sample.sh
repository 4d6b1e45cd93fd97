#!/usr/bin/env bash
# Moving files on a copy of the sample BBS, in tmux: with TEXTS in pane 2,
# two files of NEWUP are marked, M confirms them and sends them to TEXTS
# (chosen by its number), pane 2 shows them, S saves NEWUP; then both
# directories and both lists are checked on disk.
source "$(dirname "$0")/lib/preamble.sh" move

lay_out_sample_bbs
newup="$work/bbs/files/newup"
texts="$work/bbs/files/texts"
cp "$texts/files.bbs" "$work/texts-before"

start_shell
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
# Pane 2 shows TEXTS, the target: it takes the moved entries too.
# The area list takes only keys typed once it shows.
keys Tab a
wait_for "<esc> to cancel, <enter> to select" || fail "A did not open the area list"
keys 3
wait_for "0-5" || fail "the number entry did not open"
keys Enter
wait_gone "0-5" || fail "Enter did not close the number entry"
keys Enter
wait_for "TEXTS: Texts and documentation" || fail "pane 2 does not show TEXTS"
keys Tab

# NEWS.TXT is the fifth entry, PACKED.ZIP the tenth: Space marks and steps.
for _ in 1 2 3 4; do keys Down; done
keys Space
wait_for "*NEWS.TXT" || fail "Space did not mark NEWS.TXT"
for _ in 1 2 3 4; do keys Down; done
wait_cursor_on PACKED.ZIP || fail "Down did not reach PACKED.ZIP"
keys Space
wait_for "*PACKED.ZIP" || fail "Space did not mark PACKED.ZIP"

keys m
wait_for "These files?  <F1> = Help" || fail "M did not show the selected files"
screen="$(capture)"
grep -q "NEWUP NEWS.TXT" <<<"$screen" || fail "the dialog does not show NEWS.TXT"
grep -q "NEWUP PACKED.ZIP" <<<"$screen" || fail "the dialog does not show PACKED.ZIP"
keys Enter
wait_for "<esc> to cancel, <enter> to select" || fail "no area list after the dialog"
keys 3
wait_for "0-5" || fail "the number entry did not open"
keys Enter
wait_gone "0-5" || fail "Enter did not close the number entry"
keys Enter
wait_gone "<esc> to cancel, <enter> to select" || fail "the area list stayed"
wait_gone "*PACKED.ZIP" || fail "PACKED.ZIP is still marked in pane 1"
capture | grep -qE '║║.*PACKED\.ZIP' || fail "pane 2 did not take PACKED.ZIP"
capture | grep -qE '║.*PACKED\.ZIP.*║║' && fail "pane 1 still shows PACKED.ZIP"
keys s M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

for name in NEWS.TXT PACKED.ZIP; do
    [[ -f "$texts/$name" ]] || fail "$name is not in the TEXTS directory"
    [[ ! -e "$newup/$name" ]] || fail "$name is still in the NEWUP directory"
done
[[ -f "$newup/QMODEM.TXT" ]] || fail "an unmarked file moved"
cmp -s "$texts/files.bkp" "$work/texts-before" || fail "the first move did not keep files.bkp"
expected="$work/texts-expected"
{
    cat "$work/texts-before"
    printf 'NEWS.TXT     Sample BBS news for December\n'
    printf '              + Extended description line: the marker keeps it here.\n'
    printf '              + A second extended line.\n'
    printf 'PACKED.ZIP   A zip archive with a FILE_ID.DIZ inside\n'
} >"$expected"
cmp -s "$texts/files.bbs" "$expected" || {
    fail "the TEXTS list is not the old one with the two lines appended"
    diff "$expected" "$texts/files.bbs" | sed 's/^/    /'
}
grep -q "NEWS.TXT\|PACKED.ZIP\|A second extended line" "$newup/files.bbs" &&
    fail "the saved NEWUP list still names a moved file"
grep -q "^QMODEM.TXT" "$newup/files.bbs" || fail "the saved NEWUP list lost QMODEM.TXT"

finish "move on the sample: passed"
