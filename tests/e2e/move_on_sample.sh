#!/usr/bin/env bash
# Moving files on a copy of the sample BBS, in tmux: with TEXTS in pane 2,
# two files of NEWUP are marked, M confirms them and sends them to TEXTS
# (chosen by its number), pane 2 shows them, S saves NEWUP; then both
# directories and both lists are checked on disk.
set -u
export LC_ALL=C.UTF-8
source_dir="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
socket="qrbl-move-$$-$RANDOM"
pane=move
source "$(dirname "$0")/lib/tmux_pane.sh"
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

bash "$source_dir/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null || fail "the sample could not be laid out"
newup="$work/bbs/files/newup"
texts="$work/bbs/files/texts"
cp "$texts/files.bbs" "$work/texts-before"

start_shell_in_bbs
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
# Pane 2 shows TEXTS, the target: it takes the moved entries too.
# The area list takes only keys typed once it shows.
tmx send-keys -t move Tab a
wait_for "<esc> to cancel, <enter> to select" || fail "A did not open the area list"
tmx send-keys -t move 3
wait_for "0-5" || fail "the number entry did not open"
tmx send-keys -t move Enter
sleep 0.2
tmx send-keys -t move Enter
wait_for "TEXTS: Texts and documentation" || fail "pane 2 does not show TEXTS"
tmx send-keys -t move Tab
sleep 0.2

# NEWS.TXT is the fifth entry, PACKED.ZIP the tenth: Space marks and steps.
for _ in 1 2 3 4; do tmx send-keys -t move Down; done
tmx send-keys -t move Space
wait_for "*NEWS.TXT" || fail "Space did not mark NEWS.TXT"
for _ in 1 2 3 4; do tmx send-keys -t move Down; done
tmx send-keys -t move Space
wait_for "*PACKED.ZIP" || fail "Space did not mark PACKED.ZIP"

tmx send-keys -t move m
wait_for "These files?  <F1> = Help" || fail "M did not show the selected files"
screen="$(capture)"
grep -q "NEWUP NEWS.TXT" <<<"$screen" || fail "the dialog does not show NEWS.TXT"
grep -q "NEWUP PACKED.ZIP" <<<"$screen" || fail "the dialog does not show PACKED.ZIP"
tmx send-keys -t move Enter
wait_for "<esc> to cancel, <enter> to select" || fail "no area list after the dialog"
tmx send-keys -t move 3
wait_for "0-5" || fail "the number entry did not open"
tmx send-keys -t move Enter
sleep 0.2
tmx send-keys -t move Enter
wait_gone "<esc> to cancel, <enter> to select" || fail "the area list stayed"
wait_gone "*PACKED.ZIP" || fail "PACKED.ZIP is still marked in pane 1"
capture | grep -qE '║║.*PACKED\.ZIP' || fail "pane 2 did not take PACKED.ZIP"
capture | grep -qE '║.*PACKED\.ZIP.*║║' && fail "pane 1 still shows PACKED.ZIP"
tmx send-keys -t move s
sleep 0.3
tmx send-keys -t move M-x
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

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "move on the sample: passed"
