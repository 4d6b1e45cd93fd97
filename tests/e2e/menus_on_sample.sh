#!/usr/bin/env bash
# The menus on a copy of the sample BBS, in tmux, with the keyboard only:
# Alt-S and N sort NEWUP (comments stay on their rows); Alt-F and the ring
# with Right and Left; rEname chosen with PgDn and Up renames NEWS.TXT;
# Touch File gives it today's date; S saves. Then the directory and the
# saved list are checked on disk.
set -u
export LC_ALL=C.UTF-8
source_dir="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
socket="qrbl-menus-$$-$RANDOM"
pane=menus
source "$(dirname "$0")/lib/tmux_pane.sh"
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

bash "$source_dir/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null || fail "the sample could not be laid out"
newup="$work/bbs/files/newup"
cp "$newup/files.bbs" "$work/newup-before"
touch -d '1990-01-02 12:00' "$newup/NEWS.TXT"

start_shell_in_bbs
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

# The names pane 1 shows, top to bottom.
pane1_names() {
    capture | sed -n '3,28p' | sed -E 's/^║[ *]//; s/ .*//' | grep -E '^[A-Z*]+\.[A-Z]+$' | tr '\n' ' '
}

# Alt-S, N: the file entries by name; the comment lines stay where they are.
tmx send-keys -t menus M-s
wait_for "size ║" || fail "Alt-S did not open the Sort menu"
tmx send-keys -t menus N
wait_gone "size ║" || fail "the Sort menu stayed"
sleep 0.2
sorted="FAQ.DOC GUIDE.DOC LOSTFILE.ZIP NEWS.TXT PACKED.ARC PACKED.ARJ PACKED.LZH PACKED.ZIP QMODEM.TXT "
[[ "$(pane1_names)" == "$sorted" ]] || fail "not sorted by name: '$(pane1_names)'"

# The ring: File, Right to Sort, Right to Description, Right to File, Left
# back to Description; Esc.
tmx send-keys -t menus M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu"
tmx send-keys -t menus Right
wait_for "size ║" || fail "Right did not go on to the Sort menu"
capture | grep -qF "Adopt Orphans" && fail "the File menu stayed open beside the Sort menu"
tmx send-keys -t menus Right
wait_for "Insert Comment" || fail "Right did not go on to the Description menu"
tmx send-keys -t menus Right
wait_for "Adopt Orphans" || fail "Right after Description did not come back to File"
tmx send-keys -t menus Left
wait_for "Insert Comment" || fail "Left from File did not go to Description"
tmx send-keys -t menus Escape
wait_gone "Insert Comment" || fail "Esc did not close the Description menu"

# NEWS.TXT is the eighth entry now (four comment lines, FAQ, GUIDE,
# LOSTFILE). In the File menu PgDn goes to eXit, Up to rEname.
for _ in 1 2 3 4 5 6 7; do tmx send-keys -t menus Down; done
sleep 0.2
tmx send-keys -t menus M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu again"
tmx send-keys -t menus NPage Up Enter
sleep 0.3
tmx send-keys -t menus "BULLETIN.TXT" Enter
wait_for "BULLETIN.TXT" || fail "the entry did not take the new name"
# Touch File: today's date, eight characters as every date here.
tmx send-keys -t menus M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu for Touch"
tmx send-keys -t menus t
today="$(date +%m/%d/%y)"
wait_for "BULLETIN.TXT $today" || fail "the touched entry does not show $today"
tmx send-keys -t menus s
sleep 0.3
tmx send-keys -t menus M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

[[ -f "$newup/BULLETIN.TXT" && ! -e "$newup/NEWS.TXT" ]] || fail "NEWS.TXT was not renamed on disk"
[[ "$(date -r "$newup/BULLETIN.TXT" +%Y)" == "$(date +%Y)" ]] || fail "BULLETIN.TXT was not touched"
# The empty fourth line is read as a comment of one blank.
head -3 "$newup/files.bbs" | cmp -s - <(head -3 "$work/newup-before") &&
    [[ "$(sed -n 4p "$newup/files.bbs")" =~ ^\ ?$ ]] || fail "the comment lines at the top moved"
[[ "$(tail -1 "$newup/files.bbs")" == " End of the new uploads" ]] || fail "the last comment moved"
order="$(grep -oE '^[A-Z*]+\.[A-Z]+' "$newup/files.bbs" | tr '\n' ' ')"
[[ "$order" == "*.DOC LOSTFILE.ZIP BULLETIN.TXT PACKED.ARC PACKED.ARJ PACKED.LZH PACKED.ZIP QMODEM.TXT " ]] ||
    fail "the saved list's order is '$order'"
grep -qE '^BULLETIN.TXT +Sample BBS news for December' "$newup/files.bbs" ||
    fail "BULLETIN.TXT did not keep the description of NEWS.TXT"
grep -qF "A second extended line." "$newup/files.bbs" || fail "the extended lines were lost"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "menus on the sample: passed"
