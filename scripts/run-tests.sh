#!/usr/bin/env bash
# Sets up and runs every test: installs what is missing, builds with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the unit, screen,
# file-system and end-to-end tests, then the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build-test
cmake -S . -B "$build" -G Ninja -DQUORBEL_SANITIZE=ON -DQUORBEL_BENCH=OFF >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j2

if [[ -x scripts/run-fuzzers.sh ]] || [[ -f scripts/run-fuzzers.sh ]]; then
    bash scripts/run-fuzzers.sh
fi
