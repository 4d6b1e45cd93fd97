#!/usr/bin/env bash
# Alt on an xterm that sets the eighth bit. Such an xterm sends Alt-F as the
# one byte E6 unless a program turns on its metaSendsEscape mode (?1036) or
# altSendsEscape mode (?1039); then it sends ESC f. tmux does neither, so
# this test plays that xterm's part: screen_probe runs under `script`, which
# records every byte it writes, and each Alt key is sent as raw bytes in the
# form the recorded modes call for at that moment. The probe must decode
# Alt-F and Alt-X, before and after a suspension, and must give the modes
# back when it ends, also when a signal ends it.
source "$(dirname "$0")/lib/preamble.sh" alt

probe="${build_dir:?QUORBEL_BUILD_DIR must name the build directory}/tests/screen_probe"
if [[ ! -x "$probe" ]]; then
    echo "screen_probe is not built: $probe"
    exit 1
fi
pane=probe
label=xterm-256color

log="$work/written"

# The last setting of a mode in the recorded output: h, l, or nothing.
mode_state() {
    grep -aoE $'\x1b'"\\[\\?$1[hl]" "$log" 2>/dev/null | tail -n 1 | tail -c 2
}

# Alt with a letter, as the xterm sends it under the modes set now.
send_alt() {
    local letter="$1" code
    code=$(printf '%d' "'$letter")
    if [[ "$(mode_state 1036)" == h ]]; then
        keys -H 1b "$(printf '%02x' "$code")"
    else
        keys -H "$(printf '%02x' $((code | 0x80)))"
    fi
}

# Both modes were set on and then off again, in that order, by now.
expect_modes_given_back() {
    local mark="$1" mode
    for mode in 1036 1039; do
        [[ "$(mode_state $mode)" == l ]] || fail "$mark: mode ?$mode not turned off (last: '$(mode_state $mode)')"
    done
}

shell_columns=80
shell_rows=25
shell_dir="$work"
start_shell

keys "script -qfc 'exec $probe $work/stty' $log; echo ENDED-\$((40+2))" Enter
wait_for "PROBE MESSAGE" || fail "the probe did not start"
for mode in 1036 1039; do
    [[ "$(mode_state $mode)" == h ]] || fail "mode ?$mode not turned on at start"
done
keys m
wait_for "READY FOR KEYS" || fail "the probe did not go on to read keys"

send_alt f
wait_for "KEY 1: 00 21" || fail "Alt-F not decoded"
send_alt x
wait_for "KEY 2: 00 2D" || fail "Alt-X not decoded"

# The outside program gets the xterm as the sysop had it; afterwards Alt
# works again.
keys s
wait_for "RESUMED" || fail "the probe did not resume"
tr -d '\r\n' <"$log" | grep -qaE $'\x1b\\[\\?1036l.*\x1b\\[\\?1036h' ||
    fail "the mode was not turned off for the outside program and on again"
send_alt f
wait_for "KEY 3: 00 21" || fail "Alt-F not decoded after a suspension"

keys q
wait_for "ENDED-42" || fail "the probe did not end"
expect_modes_given_back "end"

# Ended by SIGTERM while it waits for a key.
rm -f "$log"
keys "script -qfc 'exec $probe' $log" Enter
wait_for "PROBE MESSAGE" || fail "run before SIGTERM did not start"
[[ "$(mode_state 1036)" == h ]] || fail "mode not turned on in the second run"
shell_pid="$(tmx display -p -t probe '#{pane_pid}')"
script_pid="$(pgrep -P "$shell_pid" | head -n 1)"
probe_pid="$(pgrep -P "${script_pid:-0}" | head -n 1)"
if [[ -n "$probe_pid" ]]; then
    kill -TERM "$probe_pid"
    wait_gone "PROBE MESSAGE" || fail "the probe did not end on SIGTERM"
    expect_modes_given_back "sigTERM"
else
    fail "could not find the probe's process"
fi

finish "alt with the eighth bit: passed"
