#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each over its seed corpus for a short
# fixed time; about 30 seconds in all. A crash fails the run and leaves the
# input that caused it in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
total_seconds="${QUORBEL_FUZZ_SECONDS:-30}"

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQUORBEL_FUZZ=ON -DQUORBEL_WERROR=ON -DBUILD_TESTING=OFF \
    -DQUORBEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for source in fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" --target "${targets[@]}"

per_target=$(( total_seconds / ${#targets[@]} ))
(( per_target >= 2 )) || per_target=2
mkdir -p "$build/crashes"
failed=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    bash fuzz/corpus_dir.sh "$target" "$corpus"
    dict=()
    [[ -f "fuzz/$target.dict" ]] && dict=("-dict=fuzz/$target.dict")
    echo "fuzzing $target for ${per_target}s"
    if ! "$build/fuzz/$target" "${dict[@]}" -max_total_time="$per_target" -print_final_stats=0 \
            -artifact_prefix="$build/crashes/$target-" "$corpus" >"$build/$target.log" 2>&1; then
        echo "FAILED: $target (see $build/$target.log)"
        tail -30 "$build/$target.log"
        failed=1
    fi
done
exit $failed
