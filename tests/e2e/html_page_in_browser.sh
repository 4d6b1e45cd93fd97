#!/usr/bin/env bash
# -html on the bundled sample BBS and on a board of hostile uploads, the page
# opened in headless Chromium: searched as a caller searches it, checked
# against quorbel.all, and nothing of a list's text runs as markup or script.
# QUORBEL_SCREENSHOT names a file for a picture of the sample's page.
set -u
source="${QUORBEL_SOURCE_DIR:?QUORBEL_SOURCE_DIR must name the repository}"
binary="${QUORBEL_BINARY:?QUORBEL_BINARY must name the program}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

bash "$source/scripts/make-demo-bbs.sh" "$work/bbs" >/dev/null || { echo "FAIL: no sample"; exit 1; }
(cd "$work/bbs" && setsid "$binary" -html -allfiles </dev/null >"$work/out" 2>"$work/err")
status=$?
[[ $status -eq 0 ]] || { echo "FAIL: exit status $status"; cat "$work/err"; exit 1; }
grep -qx 'Creating quorbel.html (all files web page)' "$work/out" || { echo "FAIL: no progress"; exit 1; }

/usr/bin/python3 "$source/tests/e2e/lib/html_page_browser.py" "$binary" "$work/bbs" "$work" \
    ${QUORBEL_SCREENSHOT:+"$QUORBEL_SCREENSHOT"}
result=$?
[[ $result -eq 0 ]] && echo "the web page in a browser: all checks passed"
exit $result
