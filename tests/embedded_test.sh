#!/usr/bin/env bash
# The kit added to another project with add_subdirectory: by default that project's install
# puts nothing of the kit's, nor builds its tests; TARNEL_INSTALL=ON (or the older spelling
# KIT_INSTALL=ON) brings its install rules. Configure and install only: nothing is compiled.
# Arguments: the build folder, the source folder, the C++ compiler.
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") cxx=$3
work=$build/embedded-test
rm -rf "$work"
mkdir -p "$work"

configure() {
    local dir=$1
    shift
    cmake -S "$source/tests/embedded" -B "$work/$dir" -DCMAKE_CXX_COMPILER="$cxx" \
        -DKIT_SOURCE_DIR="$source" "$@" >"$work/$dir.log" 2>&1 ||
        { cat "$work/$dir.log" >&2; exit 1; }
}
cached() { sed -nE "s/^$2:BOOL=//p" "$work/$1/CMakeCache.txt"; }

configure default
for option in TARNEL_INSTALL TARNEL_TESTS TARNEL_EXAMPLES; do
    [[ $(cached default $option) == OFF ]] ||
        { echo "embedded: $option is $(cached default $option), not OFF" >&2; exit 1; }
done
cmake --install "$work/default" --prefix "$work/prefix" >/dev/null
installed=$(cd "$work/prefix" && find . -type f | sort)
[[ $installed == "./share/embedding/own.txt" ]] ||
    { echo "embedded: the project's install put:" $installed >&2; exit 1; }

# The older option names set the new ones.
for spelling in TARNEL_INSTALL KIT_INSTALL; do
    configure "$spelling" -D$spelling=ON
    [[ $(cached "$spelling" TARNEL_INSTALL) == ON ]] ||
        { echo "embedded: -D$spelling=ON left TARNEL_INSTALL $(cached "$spelling" TARNEL_INSTALL)" >&2; exit 1; }
    grep -q 'include/tarnel' "$work/$spelling/tarnel/cmake_install.cmake" "$work/$spelling"/tarnel/*/cmake_install.cmake ||
        { echo "embedded: -D$spelling=ON gives no install rules of the kit" >&2; exit 1; }
done
echo "embedded builds pass"
