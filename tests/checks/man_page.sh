#!/usr/bin/env bash
# The manual page renders without a single warning from man and groff, has
# its usual sections, and lists the same configuration keywords as the
# README's configuration reference.
set -euo pipefail
source_dir=${QUORBEL_SOURCE_DIR:?}
page=${QUORBEL_BUILD_DIR:?}/quorbel.1
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

[[ -f "$page" ]] || { echo "FAIL: the build made no $page"; exit 1; }

warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || true)
[[ -z "$warnings" ]] || fail "man --warnings: $warnings"
warnings=$(groff -ww -man -z "$page" 2>&1 || true)
[[ -z "$warnings" ]] || fail "groff -ww: $warnings"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES CONFIGURATION "EXIT STATUS" EXAMPLES; do
    grep -qx "\.SH \"\?$section\"\?" "$page" || fail "no section $section"
done
grep -qE '^[0-9*/,-]+ [0-9*/,-]+ [0-9*/,-]+ [0-9*/,-]+ [0-9*/,-]+ .*quorbel' "$page" ||
    fail "EXAMPLES shows no crontab line"

# The keywords of the README's table: the backticked words of each row's
# first cell, in the section "Configuration reference".
readme_keywords() {
    sed -n '/^## Configuration reference/,/^## /p' "$source_dir/README.md" |
        grep -E '^\| `' | cut -d'|' -f2 | grep -oE '`[^`]+`' | tr -d '`'
}
# The keywords of the page: the tag line after each .TP of the section
# CONFIGURATION, without its macro and its quoted separators.
page_keywords() {
    sed -n '/^\.SH CONFIGURATION/,/^\.SH /p' "$page" |
        awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' |
        sed -E 's/^\.[A-Z]+ //; s/"[^"]*"/ /g' | tr ' ' '\n' | grep -v '^$'
}
readme=$(readme_keywords | sort)
manual=$(page_keywords | sort)
[[ -n "$readme" ]] || fail "no keywords found in the README"
if [[ "$readme" != "$manual" ]]; then
    fail "the keywords of the README and of the manual page differ:"
    diff <(echo "$readme") <(echo "$manual") | sed 's/^/    /'
fi

if ((failures > 0)); then
    exit 1
fi
echo "man page: renders without warnings; $(wc -l <<<"$readme") keywords as in the README"
