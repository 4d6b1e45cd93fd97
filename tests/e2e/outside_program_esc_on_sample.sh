#!/usr/bin/env bash
# An outside program that hangs, on a copy of the sample BBS in tmux: Alt-V,
# Alt-C, Alt-N and Alt-I each show what runs ("Testing PACKED.ARJ ...") and
# Esc ends it, reported as stopped, with nothing changed (Alt-X then asks
# nothing). With ProgramTimeout 1 the tester is stopped after 1 s and the
# archive is never called corrupt. No program and no temporary tree stays.
source "$(dirname "$0")/lib/preamble.sh" esc

lay_out_sample_bbs
# Whatever a failure left running goes at the end, by its recorded pid.
at_exit+=('for p in $(cat "$work/pids" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done')
mkdir "$work/tmp"
hang="$work/hang.sh"
cat >"$hang" <<EOF
#!/bin/sh
echo \$\$ >> '$work/pids'
exec sleep 60
EOF
chmod +x "$hang"
config="$work/bbs/quorbel.cfg"
cp "$config" "$work/sample.cfg"
{
    for keyword in Arj_Test Arj_List Arj_Extract; do echo "$keyword $hang"; done
    echo "ProgramTimeout 0"
} >>"$config"
list_before="$(cat "$work/bbs/files/newup/files.bbs")"

# A process that is gone, or a zombie nobody has reaped yet.
gone() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)"
    [[ -z "$state" || "$state" == Z* ]]
}
no_program_left() {
    local pid
    for pid in $(cat "$work/pids" 2>/dev/null); do
        wait_until gone "$pid" || fail "$1: the program $pid still runs"
    done
    [[ -z "$(ls -A "$work/tmp")" ]] || fail "$1: temporary trees left: $(ls -A "$work/tmp")"
}
# Key, the box's text, then Esc and the report.
stop_with_esc() {
    label="$1"
    keys "$1"
    wait_for "$2 PACKED.ARJ ..." || fail "no box says what runs"
    wait_for "Esc stops it" || fail "the box does not say how to stop it"
    keys Escape
    wait_for "$3" || fail "not reported as stopped"
    capture | grep -qF "is corrupt!" && fail "a stopped tester called the archive corrupt"
    wait_gone "$3" || fail "the report stayed"
    no_program_left "$1"
}

start_shell "TMP='$work/tmp'"
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
# PACKED.ARJ is the eleventh entry: the program reads zips itself, and
# arj only through its templates.
for _ in 1 2 3 4 5 6 7 8 9 10; do keys Down; done
wait_cursor_on PACKED.ARJ || fail "Down did not reach PACKED.ARJ"
stop_with_esc M-v "Testing" "The tester was stopped after"
stop_with_esc M-c "Listing" "The lister was stopped after"
stop_with_esc M-n "Unpacking" "The archiver was stopped after"
stop_with_esc M-i "Extracting the description of" "no description was taken"
label=""
# Nothing changed: Alt-X asks no question.
keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program at once with status 0"
[[ "$(cat "$work/bbs/files/newup/files.bbs")" == "$list_before" ]] || fail "the list changed"

# The time limit: stopped after 1 s, never "is corrupt!".
cp "$work/sample.cfg" "$config"
{
    echo "Arj_Test $hang"
    echo "ProgramTimeout 1"
} >>"$config"
keys clear Enter
wait_gone "STATUS-0"
run_program
wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
for _ in 1 2 3 4 5 6 7 8 9 10; do keys Down; done
wait_cursor_on PACKED.ARJ || fail "Down did not reach PACKED.ARJ"
keys M-v
label="ProgramTimeout"
wait_for "The tester was stopped after 1 s: the archive was not tested" ||
    fail "the time limit is not reported as a stop after 1 s"
capture | grep -qF "is corrupt!" && fail "a tester past its time called the archive corrupt"
no_program_left "ProgramTimeout"
label=""
# A key typed while the report is up would only end the report.
wait_gone "The tester was stopped after 1 s" || fail "the report stayed"
keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program"

finish "outside programs stopped on the sample: passed"
