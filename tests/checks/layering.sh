#!/usr/bin/env bash
# The layering check passes on the real tree and fails on each planted fault.
set -euo pipefail
root=${QUORBEL_SOURCE_DIR:?}
check="$root/scripts/check-layering.py"

python3 "$check" "$root/src" >/dev/null || { echo "FAIL: the real tree breaks the layering"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
plant() {  # plant FILE LINE: copies src, adds LINE to FILE, expects the check to fail
    rm -rf "$work/src"
    cp -r "$root/src" "$work/src"
    printf '%s\n' "$2" >>"$work/src/$1"
    if python3 "$check" "$work/src" 2>"$work/err" >/dev/null; then
        echo "FAIL: '$2' in $1 passed the check"
        failures=$((failures + 1))
    elif ! grep -q "$1" "$work/err"; then
        echo "FAIL: the message does not name $1"
        failures=$((failures + 1))
    fi
}
# plant_through BRIDGE FILE NAMED...: a new header BRIDGE of ops/ that
# includes ui/, included from FILE; expects the check to fail and to name
# FILE and every other NAMED file that reaches ui/ through it.
plant_through() {
    local bridge=$1 file=$2
    shift 2
    rm -rf "$work/src"
    cp -r "$root/src" "$work/src"
    printf '#pragma once\n#include "ui/window_layer.hpp"\n' >"$work/src/$bridge"
    printf '#include "%s"\n' "$bridge" >>"$work/src/$file"
    if python3 "$check" "$work/src" 2>"$work/err" >/dev/null; then
        echo "FAIL: ui/ reached from $file through $bridge passed the check"
        failures=$((failures + 1))
        return
    fi
    for named in "$file" "$@"; do
        if ! grep -q "$named:[0-9]*: .* may not reach ui/" "$work/err"; then
            echo "FAIL: the message does not name $named as reaching ui/"
            failures=$((failures + 1))
        fi
    done
}
plant filelist/file_list.hpp '#include "ops/outside_program.hpp"'
plant filelist/file_list.hpp '#include "ui/window_layer.hpp"'
plant ui/window_layer.hpp '#include "filelist/file_list.hpp"'
plant platform/files/path_text.hpp '#include "core/app_config.hpp"'
plant batch/batch_context.hpp '#include "app/app.hpp"'
plant core/app_config.hpp '#include <unistd.h>'
plant ops/outside_program.cpp '#include <sys/stat.h>'
plant batch/adopt_all_areas.cpp '#include "ui/window_layer.hpp"'
plant_through ops/planted_bridge.hpp ops/operation_dialogs.hpp ops/operation_context.hpp \
    search/duplicate_action.hpp batch/batch_dialogs.hpp
((failures == 0)) && echo "layering check: all planted faults caught"
exit "$failures"
