#!/usr/bin/env bash
# `cmake --install` puts the program in bin/ of the prefix, and it runs, and
# its manual page in share/man/man1, where man finds it.
set -euo pipefail
build=${QUORBEL_BUILD_DIR:?}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
if [[ ! -x "$prefix/bin/quorbel" ]]; then
    echo "FAIL: no bin/quorbel under the prefix"
    exit 1
fi
if [[ ! -f "$prefix/share/man/man1/quorbel.1" ]]; then
    echo "FAIL: no share/man/man1/quorbel.1 under the prefix"
    exit 1
fi
if ! MANPATH="$prefix/share/man" man -w quorbel 2>/dev/null | grep -qF "$prefix/share/man/man1/quorbel.1"; then
    echo "FAIL: man does not find the installed page"
    exit 1
fi
# In an empty directory there is no quorbel.cfg: the program says so.
cd "$prefix"
status=0
"$prefix/bin/quorbel" -sort >"$prefix/out" 2>&1 </dev/null || status=$?
if ((status != 255)); then
    echo "FAIL: the installed program ended with $status without a configuration"
    exit 1
fi
echo "install: bin/quorbel installed and runs; its manual page is found by man"
