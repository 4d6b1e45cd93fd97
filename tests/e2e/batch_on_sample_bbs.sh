#!/usr/bin/env bash
# The batch modes as cron runs them, on the bundled sample BBS: no terminal
# at all (a session of its own, input from /dev/null), every option in one
# run, exit status 0, and every file the run writes compared whole with the
# expected one in expected/batch_on_sample_bbs/: standard output and error,
# each area's sorted list, quorbel.all and quorbel.dup. Each backup must be
# the sample's list as it was.
#
# The expected lists show the sort going through the comment lines, which
# keep their line numbers (NEWUP), a list kept outside its area keeping its
# first comment line (lists/utils.bbs), and one empty line for the area that
# had no list (GAMES); quorbel.dup names NEWS.TXT of NEWUP and of TEXTS but
# not SYSMON.ZIP, listed twice within one area only.
#
# With QUORBEL_WRITE_EXPECTED=1 the run writes the expected files instead of
# comparing them, for a change of output that was meant: review the diff.
source "$(dirname "$0")/lib/preamble.sh" batch

expected="$source_dir/tests/e2e/expected/batch_on_sample_bbs"

lay_out_sample_bbs
cd "$work/bbs" || exit 1
# The one thing that varies from run to run: the date the sample was laid
# out, which its copied files carry and the listings show. It is masked as
# MM/DD/YY; the fixed dates the sample gives some files stay as they are.
layout_date="$(date -r files/newup/NEWS.TXT +%m/%d/%y)"
mask() { sed "s|$layout_date|MM/DD/YY|g" "$1"; }

setsid "$binary" -sort -allfiles -dupelist </dev/null >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 0 ]] || fail "exit status $status"

# Where each expected file's actual one is.
actual_of() {
    case "$1" in
        stdout) echo "$work/out" ;;
        stderr) echo "$work/err" ;;
        *) echo "$work/bbs/$1" ;;
    esac
}
written=(stdout stderr quorbel.all quorbel.dup lists/utils.bbs
    files/games/files.bbs files/graphics/files.bbs files/ham/files.bbs
    files/newup/files.bbs files/texts/files.bbs)

if [[ "${QUORBEL_WRITE_EXPECTED:-}" == 1 ]]; then
    for name in "${written[@]}"; do
        mkdir -p "$(dirname "$expected/$name")"
        mask "$(actual_of "$name")" >"$expected/$name"
    done
    echo "expected files written to $expected"
    exit 0
fi

for name in "${written[@]}"; do
    actual="$(actual_of "$name")"
    if [[ ! -f "$actual" ]]; then
        fail "$name was not written"
    elif ! mask "$actual" | cmp -s - "$expected/$name"; then
        fail "$name is not as expected"
        mask "$actual" | diff "$expected/$name" - | cat -A | sed 's/^/    /'
    fi
done

# Every list the run rewrote has its backup, the sample's list as it was;
# no list is made in the board's home directory.
for list in files/graphics/files.bbs files/ham/files.bbs files/newup/files.bbs \
    files/texts/files.bbs lists/utils.bbs; do
    cmp -s "${list%.bbs}.bkp" "$source_dir/demo/$list" || fail "${list%.bbs}.bkp is not the list as it was"
done
[[ -e files/games/files.bkp ]] && fail "the list made for GAMES got a backup of nothing"
[[ -e files.bbs || -e files.bkp ]] && fail "a list was made in the board's home directory"
[[ "$(stat -c %A files/newup/QMODEM.TXT)" == -r--r--r-- ]] || fail "the read-only file lost its protection"

if ((failures > 0)); then
    echo "--- standard output"; cat "$work/out"
    echo "--- standard error"; cat "$work/err"
fi
finish "batch modes on the sample BBS: every file as expected"
