#!/usr/bin/env bash
# Archives the program reads itself, on a copy of the sample BBS in tmux,
# with no archiver on the PATH that could read them: Alt-C on a .7z lists
# its members in columns, Alt-V finds it valid, and Alt-I on an upload named
# .ARJ that is really a zip takes its FILE_ID.DIZ. No temporary directory is
# made.
source "$(dirname "$0")/lib/preamble.sh" inprocess

command -v 7zz >/dev/null || { echo "7zz (Debian's 7zip) is not installed: skipped"; exit 77; }
lay_out_sample_bbs
mkdir "$work/tmp" "$work/src"
newup="$work/bbs/files/newup"
printf 'Space game v2\r\nfor one player\r\n' >"$work/src/FILE_ID.DIZ"
head -c 3000 /dev/zero | tr '\0' 'L' >"$work/src/LEVEL1.DAT"
(cd "$work/src" && 7zz a -bd -bso0 "$newup/SPACE.7Z" FILE_ID.DIZ LEVEL1.DAT) ||
    fail "7zz could not make SPACE.7Z"
printf 'Misnamed upload\r\nreally a zip\r\n' >"$work/src/FILE_ID.DIZ"
(cd "$work/src" && zip -q "$newup/ZIPPED.ARJ" FILE_ID.DIZ) || fail "zip could not make ZIPPED.ARJ"
printf 'SPACE.7Z      A 7z upload\r\nZIPPED.ARJ    An upload with the wrong extension\r\n' \
    >>"$newup/files.bbs"

start_shell "TMP='$work/tmp'"
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
keys End
wait_cursor_on ZIPPED.ARJ || fail "End did not reach ZIPPED.ARJ"
keys Up
wait_cursor_on SPACE.7Z || fail "Up did not reach SPACE.7Z"
keys M-c
wait_for "<esc> to cancel:  SPACE.7Z" || fail "Alt-C did not open the contents window"
wait_for "LEVEL1.DAT         3000" || fail "the listing does not show LEVEL1.DAT with its size"
wait_for "2 files, 3031 bytes" || fail "the listing does not sum up the members"
keys Escape
wait_gone "<esc> to cancel:" || fail "Esc did not close the contents window"
keys M-v
wait_for "is valid" || fail "Alt-V did not find SPACE.7Z valid"
wait_gone "is valid" || fail "the verdict stayed"
keys Down
wait_cursor_on ZIPPED.ARJ || fail "Down did not reach ZIPPED.ARJ"
keys M-i
wait_for " 203 Misnamed upload" ||
    fail "Alt-I did not take the description of ZIPPED.ARJ"
keys s M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

# The sample keeps extended description lines behind "+".
grep -A1 '^ZIPPED.ARJ    Misnamed upload$' "$newup/files.bbs" | grep -q '^ + really a zip$' ||
    fail "the saved list lacks the description of ZIPPED.ARJ"
[[ -z "$(ls -A "$work/tmp")" ]] || fail "temporary files left: $(ls -A "$work/tmp")"

finish "archives read in the process on the sample: passed"
