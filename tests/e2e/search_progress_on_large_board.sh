#!/usr/bin/env bash
# dupe searcH over every area and Locate on a board of 20 000 areas, in
# tmux: each says which area it reads and how many of them, and Esc stops
# it there. The search stopped shows no review; Locate stopped says DONE!!
# before the last area; the program then ends normally.
source "$(dirname "$0")/lib/preamble.sh" progress

areas=20000
python3 "$source_dir/bench/generate_bbs.py" tree "$work/bbs" --areas $areas --entries 5 \
    --dupes 0.05 >/dev/null || fail "the board could not be generated"

# The count the screen shows, as "read/total", or nothing.
shown_count() { capture | grep -oE "[0-9]+/$areas" | head -1; }
counting() { [[ -n "$(shown_count)" ]]; }

start_shell
run_program
wait_for "AREA0001" || fail "pane 1 does not show the first area"

label="dupe search"
keys M-f
wait_for "dupe searcH" || fail "the File menu did not open"
keys h
wait_for "<esc> to cancel, <enter> to select" || fail "no area list for the search"
keys F10
wait_for "*(001) AREA0002" || fail "F10 did not choose every area"
keys Enter
wait_until counting || fail "the search does not say how many areas it read"
capture | grep -qE "AREA[0-9]+ +[0-9]+/$areas" || fail "the search does not name the area it reads"
keys Escape
wait_until screen_lacks "/$areas" || fail "Esc did not stop the reading"
wait_for "AREA0001" || fail "the main screen is not back"
screen_has "Dupe" && fail "a stopped search showed a review"

label="locate"
keys M-f
wait_for "dupe searcH" || fail "the File menu did not open again"
keys l
wait_for "String???" || fail "Locate did not ask for a text"
keys "no such text anywhere" Enter
wait_until counting || fail "Locate does not say how many areas it searched"
screen_has "Searching area" || fail "Locate does not say which area it searches"
keys Escape
wait_for "DONE!!" || fail "Esc did not end Locate"
last=$(shown_count)
[[ -z "$last" || "${last%/*}" -lt $areas ]] || fail "Locate went on to the last area ($last)"
wait_gone "DONE!!" || fail "the end was not told"

label=""
keys M-x
wait_for "STATUS-0" || fail "Alt-X did not end the program with status 0"
finish "progress and Esc of the searches on a board of $areas areas: passed"
