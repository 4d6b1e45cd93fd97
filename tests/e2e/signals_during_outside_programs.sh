#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT while an archiver runs, for every operation that
# starts one: -file_id and -adopt from the command line, Alt-N, Alt-I, Alt-A
# and Re-Archive on the screen (in tmux). The archiver is a script that
# starts a helper and waits; after the signal neither it nor its helper may
# still run, and TempDir must be empty.
source "$(dirname "$0")/lib/preamble.sh" signals

lay_out_sample_bbs
# Whatever a failure left running goes at the end, by its recorded pid.
at_exit+=('for p in $(cat "$work/pids/all" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done')
mkdir "$work/tmp" "$work/pids"
# An orphan archive for adoption.
cp "$work/bbs/files/newup/PACKED.ARJ" "$work/bbs/files/newup/NEWGAME.ARJ"
# The archiver: records its own pid and its helper's, then waits for ever.
hang="$work/hang.sh"
cat >"$hang" <<EOF
#!/bin/sh
sleep 60 &
echo \$! >> '$work/pids/all'
echo \$\$ >> '$work/pids/all'
wait
EOF
chmod +x "$hang"
{
    echo "Arj_Extract $hang"
    echo "ProgramTimeout 0"
} >>"$work/bbs/quorbel.cfg"

started() { [[ -f "$work/pids/all" ]] && (($(wc -l <"$work/pids/all") >= 2)); }
# A process that is gone, or a zombie nobody has reaped yet.
gone() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)"
    [[ -z "$state" || "$state" == Z* ]]
}
# After the program ended: its archiver and helper are gone, TempDir is empty.
check_left_behind() {
    local what="$1" pid
    for pid in $(cat "$work/pids/all" 2>/dev/null); do
        wait_until gone "$pid" || fail "$what: outside program $pid outlived the program"
    done
    [[ -z "$(ls -A "$work/tmp")" ]] || fail "$what: temporary trees left: $(ls -A "$work/tmp")"
    # Whatever a failure left running goes now, by its recorded pid.
    for pid in $(cat "$work/pids/all" 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
    rm -f "$work/pids/all"
}

# The batch modes, each with a signal.
for run in "-file_id TERM" "-file_id HUP" "-file_id INT" "-adopt HUP" "-adopt TERM"; do
    set -- $run
    label="$1 SIG$2"
    (cd "$work/bbs" && TMP="$work/tmp" exec "$binary" "$1") >"$work/out" 2>"$work/err" &
    program=$!
    wait_until started || fail "the archiver did not start"
    kill -"$2" "$program"
    wait "$program" 2>/dev/null
    status=$?
    ((status > 128)) || fail "the program did not end by the signal (status $status)"
    check_left_behind "$label"
done

# The screen: each operation in a new run of the program.
label=""
start_shell "TMP='$work/tmp'"
shell_pid="$(tmx display -p -t "$pane" '#{pane_pid}')"
# Signal, then the keys that start the operation; a key written "@TEXT"
# waits for TEXT on the screen instead (a dialog drops keys typed before it
# shows).
screen_run() {
    local signal="$1" program
    shift
    run_program
    wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
    program="$(pgrep -P "$shell_pid" | head -n 1)"
    # PACKED.ARJ is the eleventh entry: the program reads zips itself, and
    # arj only through its templates.
    for _ in 1 2 3 4 5 6 7 8 9 10; do keys Down; done
    wait_cursor_on PACKED.ARJ || fail "Down did not reach PACKED.ARJ"
    local key
    for key in "$@"; do
        if [[ "$key" == @* ]]; then
            wait_for "${key#@}" || fail "no ${key#@} on the screen"
        else
            keys "$key"
        fi
    done
    wait_until started || fail "the archiver did not start"
    kill -"$signal" "$program"
    wait_for "STATUS-" || fail "the program did not end"
    keys clear Enter
    wait_gone "STATUS-"
}
label="Alt-N SIGTERM"
screen_run TERM M-n
check_left_behind "$label"
label="Alt-I SIGHUP"
screen_run HUP M-i
check_left_behind "$label"
label="Alt-A SIGINT"
screen_run INT M-a
check_left_behind "$label"
label="Re-Archive SIGTERM"
screen_run TERM M-f R "@New Type?" Enter
check_left_behind "$label"

finish "signals during outside programs: passed"
