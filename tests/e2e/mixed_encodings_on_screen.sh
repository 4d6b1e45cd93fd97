#!/usr/bin/env bash
# A list of code page 437 and UTF-8 lines side by side, in tmux. In a UTF-8
# locale each line shows its own characters (box drawing, accents, wide
# characters, a combining accent, an emoji) and every row of the pane ends
# at the same frame column; a line that is not valid UTF-8 shows as code
# page 437. In the C locale every line shows as code page 437, as always,
# and the UTF-8 lines' bytes never reach the terminal as they stand. The
# list is byte for byte what it was afterwards.
source "$(dirname "$0")/lib/preamble.sh" mixed-encodings

mkdir -p "$work/bbs/files"
cat >"$work/bbs/quorbel.cfg" <<'CFG'
BBS_TYPE GENERIC
sysinfo areas.lst
Window1area 0
Window2area 0
CFG
printf 'AREACOUNT 1\nMIXED mixed files/files.bbs Old and new\n' >"$work/bbs/areas.lst"
printf '%s\r\n' \
    $'BOX.ZIP       \xC9\xCD\xCD\xBB Box \xB3\xB0\xB1\xB2\xDB' \
    $'CAFE.ZIP      Caf\xC3\xA9 cr\xC3\xA8me' \
    $'OLD.ZIP       Caf\x82 cr\x8Ame' \
    $'JP.ZIP        \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E wide' \
    $'DEC.ZIP       e\xCC\x81t\xC3\xA9 composed' \
    $'BAD.ZIP       \xC3\x28 not UTF-8' \
    $'THUMB.ZIP     \xF0\x9F\x91\x8D good' >"$work/bbs/files/files.bbs"
cp "$work/bbs/files/files.bbs" "$work/before.bbs"

# The rows of the screen whose text holds $1, each with its width in
# terminal cells.
row_widths() {
    capture | grep -F -- "$1" | python3 -c '
import sys, unicodedata
for line in sys.stdin.read().splitlines():
    cells = sum(2 if unicodedata.east_asian_width(c) in "WF" else
                0 if unicodedata.combining(c) else 1 for c in line)
    print(cells)'
}

expect_row() {  # NAME SHOWN: the entry NAME shows SHOWN, its row full width
    local name="$1" shown="$2"
    screen_has "$name" || { fail "$name is not shown"; return; }
    capture | grep -F -- "$name" | grep -qF -- "$shown" || fail "$name does not show '$shown'"
    local width
    width="$(row_widths "$name" | head -n 1)"
    [[ "$width" == "$shell_columns" ]] || fail "the row of $name is $width cells, not $shell_columns"
}

label="UTF-8 locale"
start_shell
run_program
wait_for "MIXED: Old and new" || fail "the pane does not show MIXED"
expect_row "BOX.ZIP" "╔══╗ Box │░▒▓█"
expect_row "CAFE.ZIP" "Café crème"
expect_row "OLD.ZIP" "Café crème"
expect_row "JP.ZIP" "日本語 wide"
expect_row "DEC.ZIP" "été composed"
expect_row "BAD.ZIP" "├( not UTF-8"
expect_row "THUMB.ZIP" "👍 good"
keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program"
tmx kill-server 2>/dev/null
tmux_started=0

label="C locale"
# A server of its own: one started on the socket just killed may meet the
# old one still ending ("server exited unexpectedly").
socket="$socket-c"
pane="mixed-encodings-c"
start_shell LC_ALL=C
run_program
wait_for "MIXED: Old and new" || fail "the pane does not show MIXED"
expect_row "CAFE.ZIP" "Caf├⌐ cr├¿me"
expect_row "JP.ZIP" "µùÑµ£¼Φ¬₧ wide"
expect_row "OLD.ZIP" "Café crème"
screen_lacks "日本語" || fail "UTF-8 characters reached the terminal"
keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program"

cmp -s "$work/bbs/files/files.bbs" "$work/before.bbs" || fail "the list changed"
finish "mixed encodings on the screen: passed"
