#!/usr/bin/env bash
# Assembles the seed corpus of one fuzz target in DIRECTORY: the committed
# text seeds of fuzz/corpus/TARGET and the binary seeds make_seeds.py writes.
# Usage: corpus_dir.sh TARGET DIRECTORY
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
target="$1" directory="$2"
mkdir -p "$directory"
if [[ -d "$here/corpus/$target" ]]; then
    cp "$here/corpus/$target"/* "$directory"/
fi
python3 "$here/make_seeds.py" "$target" "$directory"
