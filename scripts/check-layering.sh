#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it, or when code outside
# src/platform/ includes an operating-system header. The order, lowest first:
#   platform, core, filelist | ui (side by side: neither uses the other),
#   ops, search, app
# Usage: check-layering.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}

rank() {
    case $1 in
        platform) echo 0 ;;
        core) echo 1 ;;
        filelist | ui) echo 2 ;;
        ops) echo 3 ;;
        search) echo 4 ;;
        app) echo 5 ;;
        *) echo -1 ;;
    esac
}

os_headers='unistd|fcntl|dirent|signal|spawn|pthread|termios|poll|curses|ncursesw?/.*|term|sys/.*'
faults=0
while IFS= read -r file; do
    folder=${file#"$src"/}
    folder=${folder%%/*}
    own=$(rank "$folder")
    if ((own < 0)); then
        echo "$file: folder '$folder' has no place in the layer order" >&2
        faults=$((faults + 1))
        continue
    fi
    while IFS=: read -r line used; do
        used_rank=$(rank "$used")
        if ((used_rank < 0)); then
            continue
        fi
        if ((used_rank > own)) || { ((used_rank == own)) && [[ $used != "$folder" ]]; }; then
            echo "$file:$line: $folder may not include $used/" >&2
            faults=$((faults + 1))
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$file" |
        sed -E 's/^([0-9]+):.*"([a-z_]+)\/.*/\1:\2/')
    if [[ $folder != platform ]]; then
        while IFS= read -r hit; do
            echo "$file:$hit: only src/platform/ talks to the operating system" >&2
            faults=$((faults + 1))
        done < <(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]+<($os_headers)\.h>" "$file" |
            cut -d: -f1)
    fi
done < <(find "$src" -name '*.hpp' -o -name '*.cpp' | sort)

if ((faults > 0)); then
    echo "layering: $faults fault(s)" >&2
    exit 1
fi
echo "layering: every include points downward"
