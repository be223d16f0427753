#!/usr/bin/env bash
# Line coverage of console/ and winlib/ by the fuzz corpora: every target of COV_BUILD (built
# with KIT_COVERAGE) runs once over its seeds and over what make fuzz kept in FUZZ_BUILD.
# Usage: fuzz/coverage.sh COV_BUILD FUZZ_BUILD
set -euo pipefail
cov=$(cd "$1" && pwd)
kept=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
rm -rf "$cov/profiles" && mkdir -p "$cov/profiles"
objects=()
for dir in "$here"/corpus/*/; do
    t=$(basename "$dir")
    corpora=("$dir")
    [[ -d $kept/corpus/$t ]] && corpora+=("$kept/corpus/$t")
    LLVM_PROFILE_FILE="$cov/profiles/$t.profraw" "$cov/fuzz/$t" -runs=0 \
        -artifact_prefix="$cov/profiles/" "${corpora[@]}" \
        >"$cov/$t.log" 2>&1 || echo "$t stopped on a fault (see $cov/$t.log); its coverage is partial"
    objects+=(-object "$cov/fuzz/$t")
done
llvm-profdata merge -sparse "$cov"/profiles/*.profraw -o "$cov/fuzz.profdata"
llvm-cov report --show-region-summary=false --show-branch-summary=false \
    --show-functions=false -instr-profile="$cov/fuzz.profdata" "${objects[@]:1}" \
    "$root/console" "$root/winlib"
