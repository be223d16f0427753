#!/usr/bin/env bash
# Makes sure the Debian packages a make target needs are installed: names the missing ones and
# what each is for, then installs them with apt-get when run as root (otherwise says how to).
# Usage: install-deps.sh [group...]   groups (default: build test):
#   build    compiling the kit and its programs (make install needs only this)
#   test     the tests and the benchmarks (make build, make test)
#   package  the Debian packages and their check (make package)
#   fuzz     the fuzz targets and their coverage (make fuzz, make fuzz-coverage)
set -euo pipefail

declare -A why=(
    [cmake]="build system"
    [g++]="C++ compiler"
    [make]="build tool"
    [pkg-config]="finds libtinfo"
    [libncurses-dev]="libtinfo, the terminfo library the console layer links"
    [libutf8proc-dev]="libutf8proc, the Unicode character widths the console layer links"
    [libgtest-dev]="GoogleTest, the unit tests"
    [libvterm-dev]="terminal emulator the end-to-end tests read the screen through"
    [tmux]="the tmux tests and the soak run"
    [ncurses-term]="terminfo entries of the terminals the tests emulate"
    [clang-format]="the formatting check"
    [whiptail]="tbox's end-to-end tests run the same command lines under whiptail"
    [dialog]="the tbox benchmark measures dialog beside it"
    [dpkg-dev]="dpkg-shlibdeps, the packages' dependencies on shared libraries"
    [fakeroot]="file owners in the packages"
    [lintian]="the packages' policy check"
    [clang]="clang++, the fuzz build"
    [libclang-rt-dev]="libFuzzer and the sanitizer runtime of clang"
    [llvm]="llvm-profdata and llvm-cov, the fuzz coverage"
    [debhelper]="dh, the Debian packages' build (debian/rules)"
    [abigail-tools]="abidw and abidiff, the check of the shared libraries' ABI"
)
declare -A group=(
    [build]="cmake g++ make pkg-config libncurses-dev libutf8proc-dev"
    [test]="libgtest-dev libvterm-dev tmux ncurses-term clang-format whiptail dialog"
    [package]="dpkg-dev debhelper fakeroot lintian"
    [fuzz]="clang libclang-rt-dev llvm"
    [abi]="abigail-tools"
)

groups=("$@")
((${#groups[@]} > 0)) || groups=(build test)
packages=()
for g in "${groups[@]}"; do
    [[ -n ${group[$g]:-} ]] || { echo "install-deps.sh: no group $g (build, test, package, fuzz, abi)" >&2; exit 2; }
    # shellcheck disable=SC2206
    packages+=(${group[$g]})
done
command -v dpkg-query >/dev/null || exit 0  # not Debian: the packages are the user's business

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

echo "install-deps.sh: for ${groups[*]}, these Debian packages are missing:" >&2
for p in "${missing[@]}"; do
    printf '  %-16s %s\n' "$p" "${why[$p]}" >&2
done
if [[ $(id -u) -ne 0 ]]; then
    echo "install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "installing them with apt-get" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
