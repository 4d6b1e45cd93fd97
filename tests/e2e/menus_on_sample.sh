#!/usr/bin/env bash
# The menus on a copy of the sample BBS, in tmux, with the keyboard only:
# Alt-S and N sort NEWUP (comments stay on their rows); Alt-F and the ring
# with Right and Left; rEname chosen with PgDn and Up renames NEWS.TXT;
# Touch File gives it today's date; S saves. Then the directory and the
# saved list are checked on disk.
source "$(dirname "$0")/lib/preamble.sh" menus

lay_out_sample_bbs
newup="$work/bbs/files/newup"
cp "$newup/files.bbs" "$work/newup-before"
touch -d '1990-01-02 12:00' "$newup/NEWS.TXT"

start_shell
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

# The names pane 1 shows, top to bottom.
pane1_names() {
    capture | sed -n '3,28p' | sed -E 's/^║[ *]//; s/ .*//' | grep -E '^[A-Z*]+\.[A-Z]+$' | tr '\n' ' '
}
pane1_names_are() { [[ "$(pane1_names)" == "$1" ]]; }

# Alt-S, N: the file entries by name; the comment lines stay where they are.
keys M-s
wait_for "size ║" || fail "Alt-S did not open the Sort menu"
keys N
wait_gone "size ║" || fail "the Sort menu stayed"
sorted="FAQ.DOC GUIDE.DOC LOSTFILE.ZIP NEWS.TXT PACKED.ARC PACKED.ARJ PACKED.LZH PACKED.ZIP QMODEM.TXT "
wait_until pane1_names_are "$sorted" || fail "not sorted by name: '$(pane1_names)'"

# The ring: File, Right to Sort, Right to Description, Right to File, Left
# back to Description; Esc.
keys M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu"
keys Right
wait_for "size ║" || fail "Right did not go on to the Sort menu"
capture | grep -qF "Adopt Orphans" && fail "the File menu stayed open beside the Sort menu"
keys Right
wait_for "Insert Comment" || fail "Right did not go on to the Description menu"
keys Right
wait_for "Adopt Orphans" || fail "Right after Description did not come back to File"
keys Left
wait_for "Insert Comment" || fail "Left from File did not go to Description"
keys Escape
wait_gone "Insert Comment" || fail "Esc did not close the Description menu"

# NEWS.TXT is the eighth entry now (four comment lines, FAQ, GUIDE,
# LOSTFILE). In the File menu PgDn goes to eXit, Up to rEname.
for _ in 1 2 3 4 5 6 7; do keys Down; done
wait_cursor_on NEWS.TXT || fail "Down did not reach NEWS.TXT"
keys M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu again"
keys NPage Up Enter
# The name prompt, titled with the old name, takes only keys typed after it.
wait_for "╣NEWS.TXT╠" || fail "rEname did not ask for the new name"
keys "BULLETIN.TXT" Enter
wait_for "BULLETIN.TXT" || fail "the entry did not take the new name"
# Touch File: today's date, eight characters as every date here.
keys M-f
wait_for "Adopt Orphans" || fail "Alt-F did not open the File menu for Touch"
keys t
today="$(date +%m/%d/%y)"
wait_for "BULLETIN.TXT $today" || fail "the touched entry does not show $today"
keys s M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

[[ -f "$newup/BULLETIN.TXT" && ! -e "$newup/NEWS.TXT" ]] || fail "NEWS.TXT was not renamed on disk"
[[ "$(date -r "$newup/BULLETIN.TXT" +%Y)" == "$(date +%Y)" ]] || fail "BULLETIN.TXT was not touched"
# The empty fourth line is read as a comment of one blank.
head -3 "$newup/files.bbs" | cmp -s - <(head -3 "$work/newup-before") &&
    [[ "$(sed -n 4p "$newup/files.bbs")" =~ ^\ ?$ ]] || fail "the comment lines at the top moved"
[[ "$(tail -1 "$newup/files.bbs")" == " End of the new uploads" ]] || fail "the last comment moved"
order="$(grep -oE '^[A-Z*]+\.[A-Z]+' "$newup/files.bbs" | tr '\n' ' ')"
[[ "$order" == "*.DOC LOSTFILE.ZIP BULLETIN.TXT PACKED.ARC PACKED.ARJ PACKED.LZH PACKED.ZIP QMODEM.TXT QUAKE.TAR " ]] ||
    fail "the saved list's order is '$order'"
grep -qE '^BULLETIN.TXT +Sample BBS news for December' "$newup/files.bbs" ||
    fail "BULLETIN.TXT did not keep the description of NEWS.TXT"
grep -qF "A second extended line." "$newup/files.bbs" || fail "the extended lines were lost"

finish "menus on the sample: passed"
