#!/usr/bin/env bash
# The archive keys on a copy of the sample BBS, in tmux: Alt-C lists
# PACKED.ZIP in the contents window, Alt-V tests it, Alt-I takes PACKED.ARC's
# FILE_ID.DIZ, Alt-A adopts the orphans of NEWUP; S saves, and the list on
# disk holds the imported description and the adopted files. No temporary
# directory is left.
set -u
export LC_ALL=C.UTF-8
source_dir="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
socket="qrbl-archives-$$-$RANDOM"
pane=archives
source "$(dirname "$0")/lib/tmux_pane.sh"
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

bash "$source_dir/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null || fail "the sample could not be laid out"
mkdir "$work/tmp"
newup="$work/bbs/files/newup"

start_shell_in_bbs "TMP='$work/tmp'"
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"

# PACKED.ZIP is the tenth entry.
for _ in 1 2 3 4 5 6 7 8 9; do tmx send-keys -t archives Down; done
sleep 0.2
tmx send-keys -t archives M-c
wait_for "<esc> to cancel:  PACKED.ZIP" || fail "Alt-C did not open the contents window"
wait_for "PROGRAM.TXT" || fail "the listing does not show PROGRAM.TXT"
tmx send-keys -t archives Escape
wait_gone "<esc> to cancel:" || fail "Esc did not close the contents window"
tmx send-keys -t archives M-v
wait_for "is valid" || fail "Alt-V did not find PACKED.ZIP valid"
wait_gone "is valid" || fail "the verdict stayed"

# PACKED.ARC, three entries further down.
for _ in 1 2 3; do tmx send-keys -t archives Down; done
sleep 0.2
tmx send-keys -t archives M-i
wait_for "97 Packed Demo v1.0" || fail "Alt-I did not take PACKED.ARC's description"

# The import changed the list: Alt-A asks first; Y saves it.
tmx send-keys -t archives M-a
wait_for "This file list has not been saved" || fail "Alt-A did not ask about the changed list"
tmx send-keys -t archives y
wait_for "ORPHAN.TXT" || fail "Alt-A did not adopt ORPHAN.TXT"
wait_for "UPLOAD.TXT" || fail "Alt-A did not adopt UPLOAD.TXT"
tmx send-keys -t archives s
sleep 0.3
tmx send-keys -t archives M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"

grep -q '^PACKED.ARC    Packed Demo v1.0 (arc)$' "$newup/files.bbs" ||
    fail "the saved list lacks PACKED.ARC's imported description"
grep -q '^ORPHAN.TXT    No description available$' "$newup/files.bbs" ||
    fail "the saved list lacks the adopted ORPHAN.TXT"
[[ -z "$(ls -A "$work/tmp")" ]] || fail "temporary files left: $(ls -A "$work/tmp")"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "archives on the sample: passed"
