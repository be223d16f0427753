#!/usr/bin/env bash
# The ABI of the shared libraries against the baseline kept in abi/ (one abidw file per library,
# the types of the installed headers only), with abigail-tools' abidw and abidiff.
#   tools/abi.sh check BUILD     fails on an incompatible change (a removed or changed symbol, a
#                                changed type: abidiff's bit 8) unless the SONAME moved
#   tools/abi.sh baseline BUILD  records BUILD's libraries as the new baseline
#   tools/abi.sh bump            moves the SONAME (the project's major version) and renames the
#                                Debian runtime package to match; then record a baseline
# BUILD is a build folder with the shared libraries and their debug information (make build's
# build/: RelWithDebInfo, SHARED=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
baseline_dir=$root/abi
libraries=(console screen winlib wintest)

usage() {
    echo "usage: tools/abi.sh check BUILD | baseline BUILD | bump" >&2
    exit 2
}

# The ABI of one library of BUILD as abidw writes it, the source tree's path taken out (the
# file then reads the same from any clone).
dump() {
    local build=$1 name=$2 out=$3 headers=()
    for dir in console screen winlib wintest; do
        headers+=(--headers-dir "$root/$dir/include/tarnel")
    done
    headers+=(--headers-dir "$build/include/tarnel")
    abidw --no-corpus-path --no-show-locs --drop-private-types "${headers[@]}" \
        --out-file "$out.tmp" "$build/$name/libtarnel_$name.so"
    sed -e "s|$root/||g" "$out.tmp" >"$out"
    rm -f "$out.tmp"
}

library() {
    local build=$1 name=$2 file=$1/$2/libtarnel_$2.so
    [[ -e $file ]] || {
        echo "abi: no $file (the shared libraries are built with SHARED=ON)" >&2
        exit 1
    }
    # (Read whole, not piped into grep -q, which may stop readelf early: a failed pipe.)
    [[ $(readelf -S "$file") == *.debug_info* ]] || {
        echo "abi: $file has no debug information (BUILD_TYPE=RelWithDebInfo)" >&2
        exit 1
    }
}

soname_of() { sed -nE "1,3s/.* soname='([^']*)'.*/\1/p" "$1"; }

check() {
    local build=$1 status=0
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    for name in "${libraries[@]}"; do
        library "$build" "$name"
        local old=$baseline_dir/libtarnel_$name.abi new=$work/libtarnel_$name.abi
        [[ -e $old ]] || { echo "abi: no baseline $old (make abi-baseline)" >&2; exit 1; }
        dump "$build" "$name" "$new"
        if [[ $(soname_of "$old") != "$(soname_of "$new")" ]]; then
            echo "abi: libtarnel_$name: the SONAME moved ($(soname_of "$old") to" \
                "$(soname_of "$new")): any change is allowed; record the baseline (make abi-baseline)"
            continue
        fi
        local rc=0
        abidiff --no-show-locs "$old" "$new" >"$work/report" || rc=$?
        if ((rc & 3)); then
            cat "$work/report" >&2
            echo "abi: abidiff failed on libtarnel_$name ($rc)" >&2
            exit 1
        elif ((rc & 8)); then
            cat "$work/report"
            echo "abi: libtarnel_$name: INCOMPATIBLE with the baseline under the same SONAME" \
                "$(soname_of "$new") (see README, \"The ABI\")" >&2
            status=1
        elif ((rc & 4)); then
            cat "$work/report"
            echo "abi: libtarnel_$name: compatible additions"
        else
            echo "abi: libtarnel_$name: the same as the baseline"
        fi
    done
    return $status
}

baseline() {
    local build=$1
    mkdir -p "$baseline_dir"
    for name in "${libraries[@]}"; do
        library "$build" "$name"
        dump "$build" "$name" "$baseline_dir/libtarnel_$name.abi"
        echo "abi: recorded abi/libtarnel_$name.abi ($(soname_of "$baseline_dir/libtarnel_$name.abi"))"
    done
}

bump() {
    local version major next
    version=$(sed -nE 's/^project\(tarnel VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' CMakeLists.txt)
    [[ -n $version ]] || { echo "abi: no project version in CMakeLists.txt" >&2; exit 1; }
    major=${version%%.*}
    next=$((major + 1))
    sed -i -E "s/^(project\(tarnel VERSION )$version/\1$next.0.0/" CMakeLists.txt
    # The CMake package is compatible within a major version only (SameMajorVersion).
    sed -i -E "s/find_package\(tarnel $major\.0\b/find_package(tarnel $next.0/" \
        tests/consumer/CMakeLists.txt README.md man/tarnel.3
    # The runtime package is named after the SONAME (libtarnel1 has libtarnel_*.so.1).
    for file in debian/libtarnel"$major".*; do
        [[ -e $file ]] && git mv "$file" "${file/libtarnel$major./libtarnel$next.}"
    done
    sed -i -E "s/\blibtarnel$major\b/libtarnel$next/g; s/\b(libtarnel-[a-z]+)$major\b/\1$next/g" \
        debian/control debian/libtarnel"$next".* debian/rules
    local entry
    entry=$(printf 'tarnel (%s.0.0-1) unstable; urgency=medium\n\n  * The ABI changed: SONAME libtarnel_*.so.%s, runtime package libtarnel%s.\n\n -- %s  %s\n' \
        "$next" "$next" "$next" "$(sed -nE 's/^Maintainer: //p' debian/control)" "$(date -R)")
    printf '%s\n\n%s\n' "$entry" "$(cat debian/changelog)" >debian/changelog
    echo "abi: version $next.0.0, SONAME .so.$next, package libtarnel$next; now record the" \
        "baseline (make abi-baseline) and update what the docs say (grep -rn 'libtarnel$major\b')"
}

case ${1:-} in
    check) [[ $# -eq 2 ]] || usage; check "$(realpath "$2")" ;;
    baseline) [[ $# -eq 2 ]] || usage; baseline "$(realpath "$2")" ;;
    bump) [[ $# -eq 1 ]] || usage; bump ;;
    *) usage ;;
esac
