# Shared by the end-to-end scripts through preamble.sh: a private tmux server
# (`socket`) with one session (`pane`), keys sent to it and waits for what
# it shows. A script never sleeps a fixed time between keys: it waits for
# the screen (or a file) to show that the program has taken them, and it
# types into a dialog only once the dialog shows, as a dialog drops keys
# typed before it opened.

# Runs the command (with its arguments) until it succeeds, looking every
# `wait_step` seconds `wait_tries` times (about 20 seconds); the status
# says whether it did. Every wait of these scripts is one of these: for
# what the screen shows, a file, a process.
wait_step=0.05
wait_tries=400
wait_until() {
    local i
    for ((i = 0; i < wait_tries; i++)); do
        "$@" && return 0
        sleep "$wait_step"
    done
    return 1
}

tmx() { tmux -L "$socket" -f /dev/null "$@"; }
capture() { tmx capture-pane -p -t "$pane" 2>/dev/null; }
# The screen with its colours, as SGR escape sequences.
capture_colours() { tmx capture-pane -e -p -t "$pane" 2>/dev/null; }
keys() { tmx send-keys -t "$pane" "$@"; }

screen_has() { capture | grep -qF -- "$1"; }
screen_lacks() { ! screen_has "$1"; }
# Row $1 of the screen (counted from 1) matches the extended expression $2.
row_matches() { capture | sed -n "${1}p" | grep -qE -- "$2"; }

# Polls the pane until the text shows.
wait_for() { wait_until screen_has "$1"; }
# Polls the pane until the text is gone.
wait_gone() { wait_until screen_lacks "$1"; }
# Polls until row $1 matches the expression $2.
wait_row() { wait_until row_matches "$1" "$2"; }

# The cursor bar's background: the sample's ColourHighlight BLUE (SGR 44).
# A script on another configuration sets its own expression.
cursor_background=44
# The cursor bar stands on the entry named $1 (marked or not).
cursor_on() {
    local name="${1//./\\.}"
    capture_colours |
        grep -qE $'\e\\[([0-9;]*;)?('"$cursor_background"$')m(\e\\[[0-9;]*m)*[ *]'"$name"
}
wait_cursor_on() { wait_until cursor_on "$1"; }

# Waits until the screen, colours and all, has stayed the same for half a
# second: for a key or a resize after which nothing new is to appear.
wait_settled() {
    local last="" now same=0 i
    for ((i = 0; i < 400; i++)); do
        now="$(capture_colours)"
        if [[ "$now" == "$last" ]]; then
            ((++same >= 10)) && return 0
        else
            same=0
            last="$now"
        fi
        sleep 0.05
    done
    return 1
}

# The shell in the pane has its terminal back as it was: main screen, cursor
# shown, keypad in cursor mode, no mouse reporting, and the modes saved in
# file $1 (stty -g), compared through file $2. $3 names the moment in
# failure messages.
expect_terminal_restored() {
    local before="$1" after="$2" mark="$3" state
    state="$(tmx display -p -t "$pane" '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{mouse_any_flag}#{mouse_sgr_flag}')"
    [[ "$state" == "0 1 0 00" ]] || fail "$mark: alternate/cursor/keypad/mouse state is '$state'"
    keys "stty -g > '$after' && cmp -s '$before' '$after' && echo MODES-\$((6*7))-$mark" Enter
    wait_for "MODES-42-$mark" || fail "$mark: terminal modes differ from before"
}

# The size, terminal type and directory (empty: $work/bbs) of the shell
# start_shell starts.
shell_columns=100
shell_rows=30
shell_term=xterm-256color
shell_dir=""
# Starts a clean shell as session $pane in $shell_dir and waits for it; its
# terminal modes go to $work/before for expect_terminal_restored. Arguments
# are more NAME=value settings for the shell's environment.
start_shell() {
    tmux_started=1
    tmx new-session -d -s "$pane" -x "$shell_columns" -y "$shell_rows" \
        "env -i HOME='$work' HISTFILE=/dev/null PATH='$PATH' $* LANG=C.UTF-8 TERM=$shell_term PS1='$ ' bash --norc --noprofile"
    wait_for '$' || fail "no shell"
    keys "cd '${shell_dir:-$work/bbs}'; stty -g > '$work/before'; echo READY-\$((40+2))" Enter
    wait_for "READY-42" || fail "the shell did not start"
}
# Runs the program under test in that shell; its exit status then shows as
# STATUS-n.
run_program() {
    keys "'$binary'; echo STATUS-\$?" Enter
}
