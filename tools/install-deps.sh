#!/usr/bin/env bash
# Makes sure the Debian packages the build, the tests and `make package` need are installed:
# installs the missing ones with apt-get when run as root, and otherwise says which are missing.
# Usage: install-deps.sh [fuzz]   (fuzz: also clang, its sanitizer and fuzzer runtime, llvm-cov)
set -euo pipefail

packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev libvterm-dev tmux ncurses-term dpkg-dev)
[[ ${1:-} == fuzz ]] && packages+=(clang libclang-rt-dev llvm)
command -v dpkg-query >/dev/null || exit 0  # not Debian: the packages are the user's business

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "missing packages: ${missing[*]}; install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
