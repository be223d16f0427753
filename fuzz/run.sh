#!/usr/bin/env bash
# Runs every fuzz target of BUILD for SECONDS each, from its seed corpus in the tree, and prints
# the executions each one made. New inputs are kept in BUILD/corpus/<target> for the next run;
# a crash leaves its input in BUILD/crashes and makes the run fail.
# Usage: fuzz/run.sh BUILD SECONDS [TARGET...]
set -uo pipefail
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
((${#targets[@]})) || targets=($(ls "$here/corpus"))

mkdir -p "$build/crashes"
failed=0
summary=()
for t in "${targets[@]}"; do
    work="$build/corpus/$t"
    mkdir -p "$work"
    log="$build/$t.log"
    echo "fuzzing $t for ${seconds}s (log: $log)"
    # A target's own options (fuzz/<target>.options), such as a shorter longest input.
    options=()
    [[ -f $here/$t.options ]] && read -r -a options <"$here/$t.options"
    "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${options[@]}" \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$t-" \
        "$work" "$here/corpus/$t" >"$log" 2>&1
    status=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    if ((status != 0)); then
        failed=$((failed + 1))
        summary+=("$t: FAILED (status $status) after ${runs:-?} executions")
        grep -m1 -A30 -E '==ERROR|SUMMARY|deadly signal|Timeout|exited' "$log"
        ls "$build/crashes"/"$t"-* 2>/dev/null
    else
        summary+=("$t: ${runs:-?} executions in ${seconds}s, ${cov:-cov: ?} edges")
    fi
done
printf '%s\n' "${summary[@]}"
echo "$((${#targets[@]} - failed)) passed, $failed failed"
((failed == 0))
