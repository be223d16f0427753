#!/usr/bin/env bash
# A screen of the terminal's own size in tmux: the frame where tmux's pane ends, wide characters
# in the cells tmux counts for them (the frame after a line of them stays in its column), and
# again after each resize.
# Usage: tmux_size_test.sh SIZE_DEMO
set -euo pipefail
demo=$1
source "$(dirname "$0")/support/tmux_harness.sh"

# The display width of a line as tmux lays it out: the pane is padded to its width, so the
# frame's last column is the pane's.
line() { pane | sed -n "$1p"; }

tm -f /dev/null new-session -d -s kit -x 100 -y 30 "LANG=C.UTF-8 '$demo'; echo \"exit=\$?\"; sleep 30"
wait_for "size 100x30"
expected="║ Καλημέρα 你好 😀$(printf '%*s' 81 '')║"
[[ $(line 18) == "$expected" ]] || fail "the Unicode line, 16 cells and the frame after it: $(line 18)"
[[ $(line 19) == "║$(printf '%*s' 83 '')Καλημέρα 你好  ║" ]] || fail "cut by the frame: $(line 19)"

tm resize-window -t kit -x 60 -y 12
wait_for "size 60x12"
wait_for "resizes 1/1"
[[ $(line 12) == "║$(printf '═%.0s' $(seq 58))║" ]] || fail "bottom frame at 60x12: $(line 12)"
[[ $(line 9) == "║ Καλημέρα 你好 😀$(printf '%*s' 41 '')║" ]] || fail "the Unicode line at 60x12: $(line 9)"

tm send-keys -t kit 'Ж' '한' q
wait_for "exit=0"
[[ $(line 1) == "size demo done" ]] || fail "the last screen: $(line 1)"
echo "1 passed, 0 failed"
