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
