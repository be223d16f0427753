#!/bin/sh
# Every function an installed header declares at file scope is named in the manual page:
# usage: man_interface_test.sh <manual page> <header>...
page=$1
shift
missing=0
for header in "$@"; do
    # A declaration starts its line: a return type, then the name and its "(".
    names=$(grep -E '^[A-Za-z_][A-Za-z0-9_:<>]*( [A-Za-z_][A-Za-z0-9_:<>]*)*[ *&]+[A-Za-z_][A-Za-z0-9_]*\(' "$header" |
        sed -E 's/\(.*//; s/.*[ *&]//' | sort -u)
    [ -n "$names" ] || { echo "no declarations found in $header"; exit 1; }
    for name in $names; do
        if ! grep -qw -- "$name" "$page"; then
            echo "$(basename "$header"): $name is not in $(basename "$page")"
            missing=1
        fi
    done
done
exit $missing
