#!/usr/bin/env bash
# Compares the packages of two builds (tools/deb-build.sh's folders) byte for byte: the same
# files, each identical. For a difference, what differs (the packages' file lists, modes and
# times; diffoscope, where installed, says more).
# Usage: tools/same-packages.sh FIRST SECOND
set -euo pipefail
first=$1 second=$2
shopt -s nullglob
names() { (cd "$1" && printf '%s\n' *.deb *.ddeb | sort); }
[[ -n $(names "$first") ]] || { echo "no packages in $first" >&2; exit 1; }
[[ $(names "$first") == "$(names "$second")" ]] ||
    { echo "different packages: $(names "$first" | tr '\n' ' ') / $(names "$second" | tr '\n' ' ')" >&2; exit 1; }
status=0
while read -r deb; do
    if cmp -s "$first/$deb" "$second/$deb"; then
        echo "same: $deb"
        continue
    fi
    status=1
    echo "DIFFERENT: $deb" >&2
    diff <(dpkg-deb -c "$first/$deb") <(dpkg-deb -c "$second/$deb") >&2 || true
    if command -v diffoscope >/dev/null; then diffoscope "$first/$deb" "$second/$deb" >&2 || true; fi
done < <(names "$first")
exit $status
