#!/usr/bin/env bash
# Every C++ file of the tree is laid out as the repository's .clang-format
# says: a change that is not formatted fails here, naming the files.
set -euo pipefail
source_dir=${QUORBEL_SOURCE_DIR:?}
cd "$source_dir"
command -v clang-format >/dev/null || { echo "FAIL: clang-format is not installed"; exit 1; }

mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.hpp' | sort)
((${#files[@]} > 0)) || { echo "FAIL: no C++ files found under $source_dir"; exit 1; }
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]} > 0)); then
    echo "FAIL: not formatted (run clang-format -i on them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "formatting: ${#files[@]} files as .clang-format says"
