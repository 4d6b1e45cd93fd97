#!/usr/bin/env bash
# The terminal backend end to end: screen_probe runs in tmux under each
# terminal type the program supports. It must show its overlapping windows
# and a message box, show escape sequences in its texts as glyphs without
# obeying them, report the right codes for keys sent with send-keys, and
# leave the shell exactly as it was, both when it ends and when a signal
# (SIGTERM, SIGHUP, SIGINT) ends it; mouse reporting is on while it runs and
# off again afterwards.
source "$(dirname "$0")/lib/preamble.sh" screen

probe="${build_dir:?QUORBEL_BUILD_DIR must name the build directory}/tests/screen_probe"
if [[ ! -x "$probe" ]]; then
    echo "screen_probe is not built: $probe"
    exit 1
fi

# One private tmux server per terminal type, so no run meets another's.
socket_base="$socket"
pane=probe
at_exit+=('for type in xterm-256color tmux-256color screen-256color linux; do tmux -L "$socket_base-$type" kill-server 2>/dev/null; done')
shell_columns=80
shell_rows=25
shell_dir="$work"

term=""
expect_shell_as_before() {
    local mark="$1"
    wait_gone "ALPHA WINDOW" || fail "$mark: the probe's windows stayed"
    wait_for "READY-42" || fail "$mark: the shell's screen did not come back"
    expect_terminal_restored "$work/before" "$work/after" "$mark"
    keys "clear" Enter
    wait_gone "MODES-42-$mark" || fail "$mark: the shell does not answer"
    keys "echo READY-\$((40+2))" Enter
    wait_for "READY-42" || fail "$mark: the shell does not answer"
}

# Key sent with send-keys, and the codes the probe must report.
key_codes=(
    "F1|00 3B" "F10|00 44" "F5|00 3F" "Up|00 48" "Down|00 50" "Left|00 4B" "Right|00 4D"
    "Home|00 47" "End|00 4F" "PageUp|00 49" "PageDown|00 51" "DC|00 53"
    "C-Up|00 8D" "C-Down|00 91" "C-Left|00 73" "C-Right|00 74"
    "M-Up|00 98" "M-Down|00 A0" "C-PageUp|00 84" "C-PageDown|00 76"
    "M-f|00 21" "M-x|00 2D" "M-o|00 18" "M-D|00 20" "Escape|1B" "a|61" "BSpace|08" "Enter|0D" "Tab|09"
)

for term in xterm-256color tmux-256color screen-256color linux; do
    socket="$socket_base-$term"
    label="$term"
    shell_term="$term"
    start_shell

    # A normal run.
    keys "$probe $work/stty" Enter
    wait_for "ALPHA WINDOW" || fail "first window not shown"
    wait_for "PROBE MESSAGE" || fail "message box not shown"
    wait_for "BG DONE" || fail "the background thread could not draw during the key wait"
    mouse="$(tmx display -p -t probe '#{mouse_standard_flag}#{mouse_sgr_flag}')"
    [[ "$mouse" == "11" ]] || fail "mouse reporting in the SGR form is not on: '$mouse'"
    screen="$(capture)"
    grep -qF "BETA WINDOW" <<<"$screen" || fail "second window not shown"
    grep -qF "READY-42" <<<"$screen" && fail "not on the alternate screen"
    grep -qF "UNDER THE BOX XYZ" <<<"$screen" && fail "the message box does not cover the window"
    grep -qF $'\u2190[2J\u2190]2;PWNED\u2022\u00a2\u266a\u25d8END' <<<"$screen" ||
        fail "escape sequences not shown as glyphs"
    title="$(tmx display -p -t probe '#{pane_title}')"
    [[ "$title" == *PWNED* ]] && fail "a text changed the terminal's title"

    keys m
    wait_gone "PROBE MESSAGE" || fail "the message box stayed after a key"
    wait_for "UNDER THE BOX XYZ" || fail "the window under the box was not restored"
    wait_for "READY FOR KEYS" || fail "the probe did not go on to read keys"
    grep -qF "ALPHA WINDOW" <<<"$(capture)" || fail "the first window was lost"

    # Resized while the probe waits for a key: nothing breaks, and what the
    # larger terminal shows again is painted again without a key.
    tmx resize-window -t probe -x 70 -y 22
    keys z
    n_resize=1
    wait_for "KEY $n_resize: 7A" || fail "keys after a resize"
    tmx resize-window -t probe -x 80 -y 25
    wait_row 15 $'\u2557$' || fail "the part outside the smaller terminal was not painted again"

    n=$n_resize
    for entry in "${key_codes[@]}"; do
        name="${entry%%|*}"
        codes="${entry#*|}"
        n=$((n + 1))
        keys "$name"
        wait_for "KEY $n: $codes" || fail "key $name: expected '$codes'"
    done

    # Suspended for an outside program, twice: the program sees the terminal
    # in the sysop's modes, and the whole screen comes back afterwards.
    for round in 1 2; do
        rm -f "$work/stty"
        keys s
        wait_until test -s "$work/stty"
        grep -qE '(^| )icanon( |$)' "$work/stty" 2>/dev/null ||
            fail "suspend $round: the program did not get a cooked terminal"
        grep -qE '(^| )echo( |$)' "$work/stty" 2>/dev/null ||
            fail "suspend $round: the program's terminal does not echo"
        wait_for "RESUMED" || fail "suspend $round: the probe did not resume"
        mouse="$(tmx display -p -t probe '#{mouse_standard_flag}#{mouse_sgr_flag}')"
        [[ "$mouse" == "11" ]] || fail "suspend $round: mouse reporting not on again: '$mouse'"
        screen="$(capture)"
        grep -qF "SUSPENDED-SHELL" <<<"$screen" && fail "suspend $round: the screen was not repainted whole"
        grep -qF "ALPHA WINDOW" <<<"$screen" || fail "suspend $round: a window was lost"
        grep -qF "BETA WINDOW" <<<"$screen" || fail "suspend $round: a window was lost"
        keys z
        n=$((n + 1))
        wait_for "KEY $n: 7A" || fail "suspend $round: keys after resuming"
    done

    keys q
    expect_shell_as_before "end"

    # Ended by a signal while it waits for a key: SIGTERM under every type,
    # and SIGHUP and SIGINT under one type each.
    signals=(TERM)
    [[ "$term" == tmux-256color ]] && signals+=(HUP)
    [[ "$term" == screen-256color ]] && signals+=(INT)
    for signal in "${signals[@]}"; do
        keys "$probe" Enter
        wait_for "PROBE MESSAGE" || fail "run before SIG$signal did not start"
        shell_pid="$(tmx display -p -t probe '#{pane_pid}')"
        probe_pid="$(pgrep -P "$shell_pid" | head -n 1)"
        if [[ -n "$probe_pid" ]]; then
            kill -"$signal" "$probe_pid"
            expect_shell_as_before "sig$signal"
        else
            fail "could not find the probe's process"
        fi
    done
    tmx kill-server 2>/dev/null
done

finish "terminal screen: all four terminal types passed"
