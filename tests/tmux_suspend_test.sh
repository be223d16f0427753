#!/usr/bin/env bash
# Ctrl+Z, bg and fg in a real job-control shell: the stopped setup gives the shell a cooked
# terminal and a visible cursor; fg brings the dialog back whole, in raw mode, with the cursor
# hidden; a stop in the middle of the copy loses nothing.
# Usage: tmux_suspend_test.sh SETUP SAMPLE_DIST
set -euo pipefail
source "$(dirname "$0")/support/tmux_harness.sh"

cursor_visible() { tm display-message -p -t kit '#{cursor_flag}'; }
# Runs a shell command line and waits for the mark it prints at its end.
marks=0
shell() {
    marks=$((marks + 1))
    tm send-keys -t kit "$1; echo done-$marks" Enter
    wait_for "done-$marks"
}

tm -f /dev/null new-session -d -s kit -x 80 -y 25 \
    "cd '$work' && env PS1='sh> ' LANG=C.UTF-8 bash --norc --noprofile -i"
wait_for "sh>"
shell "stty -g > modes.before"

# In the dialog.
tm send-keys -t kit "'$setup'" Enter
wait_for "» Cancel «"
[[ $(cursor_visible) == 0 ]] || fail "the dialog hides the cursor"
tm send-keys -t kit C-z
wait_for "Stopped"
[[ $(cursor_visible) == 1 ]] || fail "the shell gets the cursor back"
shell "stty -g > modes.stopped"
cmp -s "$work/modes.before" "$work/modes.stopped" || fail "the stopped program leaves the terminal's modes as they were"
# Continued in the background it stops again at once (the terminal is the shell's), so that the
# later fg, which signals only a stopped job, finds it stopped.
shell "bg"
tm send-keys -t kit "clear; fg" Enter
wait_for "» Cancel «"
wait_for "╚═══"
pane | grep -qF "sh>" && fail "fg repaints the whole screen"
[[ $(cursor_visible) == 0 ]] || fail "the cursor is hidden again after fg"
# Raw again: one key, no Enter, no echo.
tm send-keys -t kit 5
wait_for "Setup complete."
[[ $(pane | sed -n 1p) == "Setup complete.  Now compiling with Borland C++ 5.0+." ]] ||
    fail "result line after fg"
shell "echo exit=\$?"
pane | grep -qxF "exit=0" || fail "exit status after fg"
shell "stty -g > modes.after"
cmp -s "$work/modes.before" "$work/modes.after" || fail "modes after the exit"

# In the middle of the library copy (it takes about a second; a machine too slow to send the
# stop within it runs only the checks after the exit).
shell "clear; rm -f Tarnel1.Lib"
tm send-keys -t kit "'$setup'" Enter
wait_for "» Cancel «"
tm send-keys -t kit 4
wait_for "■"
tm send-keys -t kit C-z
for _ in $(seq 200); do
    pane | grep -qE "Stopped|Setup complete" && break
    sleep 0.05
done
if pane | grep -qF "Stopped"; then
    ls -A "$work" | grep -q '^\.Tarnel1\.Lib\.' || fail "a stop keeps the copy's temporary file"
    tm send-keys -t kit "fg" Enter
else
    echo "note: the copy ended before the stop came"
fi
wait_for "Setup complete."
[[ $(pane | sed -n 1p) == "Setup complete.  Now compiling with Borland C++ 4.xx." ]] ||
    fail "result line after a stop during the copy"
shell "echo exit=\$?"
pane | grep -qxF "exit=0" || fail "exit status after a stop during the copy"
cmp "$work/Tarnel1.Lib" "$work/Pack4.Dat" || fail "the library is whole"
[[ -z $(ls -A "$work" | grep '^\.Tarnel1') ]] || fail "no temporary file is left"
echo "1 passed, 0 failed"
