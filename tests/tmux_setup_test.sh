#!/usr/bin/env bash
# setup as a user meets it in tmux: the dialog, a choice, and the result line left in the pane.
# Usage: tmux_setup_test.sh SETUP SAMPLE_DIST
set -euo pipefail
source "$(dirname "$0")/support/tmux_harness.sh"

tm -f /dev/null new-session -d -s kit -x 80 -y 25 \
    "cd '$work' && LANG=C.UTF-8 '$setup'; echo \"exit=\$?\"; sleep 30"
wait_for "─ Select Compiler ─"
wait_for "» Cancel «"
wait_for "╚═══"
tm send-keys -t kit Tab Enter
wait_for "exit=0"
[[ $(pane | sed -n 1p) == "Setup complete.  Now compiling with Borland C++ 4.xx." ]] ||
    fail "result line"
[[ $(pane | sed -n 3p) == "exit=0" ]] || fail "the shell did not go on below it"
cmp "$work/Tarnel1.Lib" "$work/Pack4.Dat"
cmp "$work/Project4.Dsw" "$work/Pack2.Dat"
echo "1 passed, 0 failed"
