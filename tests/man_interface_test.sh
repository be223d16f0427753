#!/bin/sh
# Every function and every class an installed header declares at file scope is named in the
# manual page: usage: man_interface_test.sh <manual page> <header>...
page=$1
shift
missing=0
found=0
for header in "$@"; do
    # A declaration starts its line: a return type, then the name and its "("; a class or struct
    # definition starts its line with the keyword and the name.
    names=$(
        grep -E '^[A-Za-z_][A-Za-z0-9_:<>]*( [A-Za-z_][A-Za-z0-9_:<>]*)*[ *&]+[A-Za-z_][A-Za-z0-9_]*\(' "$header" |
            sed -E 's/\(.*//; s/.*[ *&]//'
        grep -E '^(class|struct) [A-Za-z_][A-Za-z0-9_]*( [:{].*)?$' "$header" | sed -E 's/^(class|struct) //; s/[ :{].*//'
    )
    for name in $(printf '%s\n' $names | sort -u); do
        found=$((found + 1))
        # The lists' shared body and their traits are the lists' own (tlist.h).
        case $name in PointerList | *Traits) continue ;; esac
        if ! grep -qw -- "$name" "$page"; then
            echo "$(basename "$header"): $name is not in $(basename "$page")"
            missing=1
        fi
    done
done
[ "$found" -gt 0 ] || { echo "no declarations found"; exit 1; }
exit $missing
