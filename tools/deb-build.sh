#!/usr/bin/env bash
# Builds the Debian packages as a distribution would, from a clean copy of the source tree (the
# files git tracks, and new ones it does not ignore) in OUT/tarnel-<version>/: dpkg-buildpackage
# -us -uc -b, the packages left in OUT. DEB_BUILD_OPTIONS is passed on (nocheck skips the
# tests). UMASK (022) is the umask the copy is made and built with.
# Usage: tools/deb-build.sh OUT [UMASK]
set -euo pipefail
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
umask "${2:-022}"
version=$(dpkg-parsechangelog -S Version)
src=$out/tarnel-${version%-*}
rm -rf "$out"
mkdir -p "$src"
# (Files deleted from the work tree but not yet from git's index are left out. Outside a git
# checkout, from a tarball: everything but the build folders.)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done
else
    find . -path ./run -prune -o -path './build*' -prune -o -type f -printf '%P\0'
fi | tar --null -T - -cf - | tar -xf - --no-same-permissions --no-same-owner -C "$src"
cd "$src"
dpkg-buildpackage -us -uc -b
