#!/usr/bin/env bash
# Sets up and runs every test: installs what is missing, builds once in
# Release and once with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors in both), runs the unit, screen,
# file-system and end-to-end tests, then the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# A plain Release build, as a user makes it, with the benchmarks: GCC warns
# differently at -O3, and a warning here must not reach users unseen.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBEL_WERROR=ON \
    -DBUILD_TESTING=ON -DQUORBEL_BENCH=ON >/dev/null
cmake --build build-release

build=build-test
cmake -S . -B "$build" -G Ninja -DQUORBEL_SANITIZE=ON -DQUORBEL_WERROR=ON -DQUORBEL_FUZZ=OFF \
    -DBUILD_TESTING=ON -DQUORBEL_BENCH=OFF >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
log="$build/ctest.log"
status=0
ctest --test-dir "$build" --output-on-failure -j2 2>&1 | tee "$log" || status=1

fuzz_status=0
bash scripts/run-fuzzers.sh || fuzz_status=1

# One closing line for the whole run: the tests, and the fuzzing as one more.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
failed=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$summary")
[[ -n "$total" ]] || { total=0; failed=1; }
failed=$((failed + fuzz_status))
passed=$((total + 1 - failed))
echo "$passed passed, $failed failed"
if ((status != 0 || fuzz_status != 0 || failed != 0)); then
    exit 1
fi
