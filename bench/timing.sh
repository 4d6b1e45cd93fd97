# The timing helpers the bench scripts share; source it.

# Wall seconds of a command run in directory $1.
seconds() {
    local dir=$1 start end
    shift
    start=$EPOCHREALTIME
    (cd "$dir" && "$@" >/dev/null 2>&1)
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
# The smaller of two figures; an empty second one is none yet.
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }
