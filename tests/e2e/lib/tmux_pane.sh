# Shared by the end-to-end scripts: a private tmux server and polling of one
# pane. Set `socket` (the server's name) and `pane` (the session) before use;
# `label` is put before failure messages. Counts failures in `failures`.
failures=0
label=""

tmx() { tmux -L "$socket" -f /dev/null "$@"; }
capture() { tmx capture-pane -p -t "$pane" 2>/dev/null; }
fail() {
    echo "FAIL${label:+ [$label]}: $*"
    capture | sed 's/^/    | /'
    failures=$((failures + 1))
}
# Polls the pane (up to about 15 seconds) until the text shows.
wait_for() {
    local i
    for ((i = 0; i < 300; i++)); do
        capture | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    return 1
}
# Polls the pane until the text is gone.
wait_gone() {
    local i
    for ((i = 0; i < 300; i++)); do
        capture | grep -qF -- "$1" || return 0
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
    tmx send-keys -t "$pane" "stty -g > '$after' && cmp -s '$before' '$after' && echo MODES-\$((6*7))-$mark" Enter
    wait_for "MODES-42-$mark" || fail "$mark: terminal modes differ from before"
}
# Starts a clean shell (100x30) as session $pane in $work/bbs and waits for
# it; its terminal modes go to $work/before for expect_terminal_restored.
# Arguments are more NAME=value settings for the shell's environment.
start_shell_in_bbs() {
    tmx new-session -d -s "$pane" -x 100 -y 30 \
        "env -i HOME='$work' HISTFILE=/dev/null PATH='$PATH' $* LANG=C.UTF-8 TERM=xterm-256color PS1='$ ' bash --norc --noprofile"
    wait_for '$' || fail "no shell"
    tmx send-keys -t "$pane" "cd '$work/bbs'; stty -g > ../before; echo READY-\$((40+2))" Enter
    wait_for "READY-42" || fail "the shell did not start"
}
# Runs the program under test in that shell; its exit status then shows as
# STATUS-n.
run_program() {
    tmx send-keys -t "$pane" "'$binary'; echo STATUS-\$?" Enter
}
