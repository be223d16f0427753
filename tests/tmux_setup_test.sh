#!/usr/bin/env bash
# setup as a user meets it in tmux: the dialog, a choice, and the result line left in the pane.
# Usage: tmux_setup_test.sh SETUP SAMPLE_DIST
set -euo pipefail
setup=$1
sample=$2
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="kit-test-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$sample"/Pack*.Dat "$work"

# Waits until the pane shows the text given, for at most five seconds.
wait_for() {
    for _ in $(seq 100); do
        tmux -L "$socket" capture-pane -p -t kit | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    echo "never saw: $1"
    tmux -L "$socket" capture-pane -p -t kit
    return 1
}

tmux -L "$socket" -f /dev/null new-session -d -s kit -x 80 -y 25 \
    "cd '$work' && LANG=C.UTF-8 '$setup'; echo \"exit=\$?\"; sleep 30"
wait_for "─ Select Compiler ─"
wait_for "» Cancel «"
wait_for "╚═══"
tmux -L "$socket" send-keys -t kit Tab Enter
wait_for "exit=0"
pane=$(tmux -L "$socket" capture-pane -p -t kit)
[[ $(sed -n 1p <<<"$pane") == "Setup complete.  Now compiling with Borland C++ 4.xx." ]] ||
    { echo "result line:"; echo "$pane"; exit 1; }
[[ $(sed -n 3p <<<"$pane") == "exit=0" ]] || { echo "the shell did not go on below it:"; echo "$pane"; exit 1; }
cmp "$work/Tarnel1.Lib" "$work/Pack4.Dat"
cmp "$work/Project4.Dsw" "$work/Pack2.Dat"
echo "1 passed, 0 failed"
