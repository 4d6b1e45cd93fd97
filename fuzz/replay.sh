#!/usr/bin/env bash
# Replays the seed corpus of one fuzz target through its plain replay build.
# Usage: replay.sh TARGET_PROGRAM TARGET_NAME
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bash "$here/corpus_dir.sh" "$2" "$work"
"$1" "$work"
