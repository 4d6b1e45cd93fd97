#!/usr/bin/env bash
# The main screen on a copy of the bundled sample BBS, in tmux: both panes
# side by side in the sample's colours, moving, marking, the columns, Tab,
# ] and A with a typed number, S after an area change, Alt-X; the terminal
# as it was afterwards.
source "$(dirname "$0")/lib/preamble.sh" main-screen

lay_out_sample_bbs
cp "$work/bbs/files/texts/files.bbs" "$work/texts-before"

start_shell
run_program

wait_for "NEWUP: New uploads" || fail "pane 1 does not show NEWUP"
wait_for "UTILS: Utilities" || fail "pane 2 does not show UTILS"
screen="$(capture)"
# Side by side: both titles on the frame row.
grep -E "NEWUP: New uploads.*UTILS: Utilities" <<<"$screen" >/dev/null || fail "the panes are not side by side"
grep -qF "QMODEM.TXT" <<<"$screen" || fail "pane 1 does not show its files"
# The cursor bar: ColourHighlight BLUE is a blue background (SGR 44).
capture_colours | sed -n '3p' | grep -q $'\e\\[[0-9;]*44[;m]' || fail "no blue cursor bar"

# Down to NEWS.TXT and mark it; then the size and date columns go.
for _ in 1 2 3 4; do keys Down; done
wait_cursor_on NEWS.TXT || fail "Down did not reach NEWS.TXT"
keys Space
wait_for "*NEWS.TXT" || fail "Space did not mark NEWS.TXT"
keys z d
wait_for "*NEWS.TXT     Sample BBS news" || fail "the date and size columns did not go"
# The other pane, then ] there goes to GAMES (no list yet: an empty pane).
keys Tab "]"
wait_for "GAMES: Games" || fail "] did not go to the next area"
# A and 3: TEXTS; S saves it unchanged.
keys a
wait_for "<esc> to cancel, <enter> to select" || fail "A did not open the area list"
keys 3
wait_for "0-5" || fail "the number entry did not open"
keys Enter
wait_gone "0-5" || fail "Enter did not close the number entry"
keys Enter
wait_for "TEXTS: Texts and documentation" || fail "the typed area was not chosen"
keys s M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"
expect_terminal_restored "$work/before" "$work/after" end
cmp -s "$work/bbs/files/texts/files.bbs" "$work/texts-before" ||
    fail "saving an unchanged list changed it"

finish "main screen on the sample: passed"
