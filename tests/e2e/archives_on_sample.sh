#!/usr/bin/env bash
# The archive keys on a copy of the sample BBS, in tmux: Alt-C lists
# PACKED.ZIP in the contents window, Alt-V tests it, Alt-I takes PACKED.ARC's
# FILE_ID.DIZ, Alt-A adopts the orphans of NEWUP; S saves, and the list on
# disk holds the imported description and the adopted files. No temporary
# directory is left.
source "$(dirname "$0")/lib/preamble.sh" archives

lay_out_sample_bbs
mkdir "$work/tmp"
newup="$work/bbs/files/newup"

start_shell "TMP='$work/tmp'"
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

# PACKED.ZIP is the tenth entry.
for _ in 1 2 3 4 5 6 7 8 9; do keys Down; done
wait_cursor_on PACKED.ZIP || fail "Down did not reach PACKED.ZIP"
keys M-c
wait_for "<esc> to cancel:  PACKED.ZIP" || fail "Alt-C did not open the contents window"
wait_for "PROGRAM.TXT" || fail "the listing does not show PROGRAM.TXT"
keys Escape
wait_gone "<esc> to cancel:" || fail "Esc did not close the contents window"
keys M-v
wait_for "is valid" || fail "Alt-V did not find PACKED.ZIP valid"
wait_gone "is valid" || fail "the verdict stayed"

# PACKED.ARC, three entries further down.
for _ in 1 2 3; do keys Down; done
wait_cursor_on PACKED.ARC || fail "Down did not reach PACKED.ARC"
keys M-i
wait_for "97 Packed Demo v1.0" || fail "Alt-I did not take PACKED.ARC's description"

# The import changed the list: Alt-A asks first; Y saves it.
keys M-a
wait_for "This file list has not been saved" || fail "Alt-A did not ask about the changed list"
keys y
wait_for "ORPHAN.TXT" || fail "Alt-A did not adopt ORPHAN.TXT"
wait_for "UPLOAD.TXT" || fail "Alt-A did not adopt UPLOAD.TXT"
keys s M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

grep -q '^PACKED.ARC    Packed Demo v1.0 (arc)$' "$newup/files.bbs" ||
    fail "the saved list lacks PACKED.ARC's imported description"
grep -q '^ORPHAN.TXT    No description available$' "$newup/files.bbs" ||
    fail "the saved list lacks the adopted ORPHAN.TXT"
[[ -z "$(ls -A "$work/tmp")" ]] || fail "temporary files left: $(ls -A "$work/tmp")"

finish "archives on the sample: passed"
