#!/usr/bin/env bash
# The gallery's page of scripts in tmux: the UTF-8 text mode on a pane of 100x30, each cell where
# tmux counts it (wide characters two cells), a letter typed in Cyrillic and one in Chinese into
# the input line, Backspace taking the wide one whole, and the frame after them in its column.
# Usage: tmux_unicode_gallery_test.sh GALLERY
set -euo pipefail
gallery=$1
source "$(dirname "$0")/support/tmux_harness.sh"
command -v python3 >/dev/null || { echo "python3 is not installed: skipped"; exit 77; }

line() { pane | sed -n "$1p"; }
# The display column (from 0) where TEXT starts in LINE, as tmux lays the cells out; -1 if absent.
column_of() {
    python3 - "$1" "$2" <<'PY'
import sys, unicodedata
line, text = sys.argv[1], sys.argv[2]
at = line.find(text)
width = lambda s: sum(0 if unicodedata.combining(c) else 2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in s)
print(-1 if at < 0 else width(line[:at]))
PY
}

tm -f /dev/null new-session -d -s kit -x 100 -y 30 "LANG=C.UTF-8 '$gallery' --unicode; sleep 30"
wait_for "Καλημέρα, добрый день, 你好, 안녕"
# The window from column 14 of row 5 (line 6), 71 cells wide: its right frame at column 84.
[[ $(column_of "$(line 8)" "你好,") == 40 ]] || fail "the static text's 你: $(line 8)"
[[ $(column_of "$(line 8)" "안녕") == 46 ]] || fail "the static text's 안: $(line 8)"
tm send-keys -t kit End ' Ж你'
wait_for "Καλημέρα 你好 Ж你"
[[ $(column_of "$(line 10)" "Ж你") == 49 ]] || fail "typed at the end: $(line 10)"
[[ $(column_of "$(line 10)" "║ 床") == 63 ]] || fail "the viewer's frame after the line: $(line 10)"
tm send-keys -t kit BSpace
for _ in $(seq 200); do
    [[ $(line 10) == *"Καλημέρα 你好 Ж "* ]] && break
    sleep 0.05
done
[[ $(line 10) == *"Καλημέρα 你好 Ж "* ]] || fail "Backspace over the wide character: $(line 10)"
[[ $(column_of "$(line 10)" "║ 床") == 63 ]] || fail "the frame after Backspace: $(line 10)"
echo "1 passed, 0 failed"
