# The start of every end-to-end script: source it first, with the name of
# the test as its argument (it names the tmux socket and session):
#
#     source "$(dirname "$0")/lib/preamble.sh" menus
#
# It sets strict variables and a UTF-8 locale, names the program under test
# ($binary), the repository ($source_dir) and the build ($build_dir), makes
# the work directory $work and removes it at the end, with the tmux server
# and whatever the script put in `at_exit`. fail() counts a failure and
# finish() ends the script with its verdict. The tmux helpers of
# tmux_pane.sh come with it.
set -u
export LC_ALL=C.UTF-8

source_dir="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
build_dir="${QUORBEL_BUILD_DIR:-}"
test_name="${1:?the preamble needs the name of the test}"
work="$(mktemp -d)"
# The tmux server of this run only, so that no run meets another's.
socket="qrbl-$test_name-$$-$RANDOM"
pane="$test_name"
tmux_started=0

failures=0
label=""

# Commands run at the end, before the work directory goes (to end by their
# recorded pid what an outside program left running, say).
at_exit=()
cleanup() {
    local step
    ((tmux_started)) && tmx kill-server 2>/dev/null
    for step in "${at_exit[@]}"; do
        eval "$step"
    done
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/tmux_pane.sh"

# Says what failed (under `label` when one is set) and, while the program
# runs in tmux, what the screen shows.
fail() {
    echo "FAIL${label:+ [$label]}: $*"
    ((tmux_started)) && capture | sed 's/^/    | /'
    failures=$((failures + 1))
}

# Ends the script: status 1 with the count of failures, else 0 with
# `passed`, which says what was shown to work.
finish() {
    local passed="$1"
    if ((failures > 0)); then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "$passed"
    exit 0
}

# Lays out a fresh copy of the bundled sample BBS in $work/bbs.
lay_out_sample_bbs() {
    bash "$source_dir/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null ||
        fail "the sample could not be laid out"
}

