#!/usr/bin/env bash
# Soak run: setup and the gallery in tmux, round after round (setup, gallery, setup, ...), driven
# by random keys, window resizes and the signals SIGWINCH, SIGTSTP and SIGCONT. After every step
# the pane must show exactly the screen the program holds: what it shows is compared, glyphs,
# colours and visible cursor, with what a full repaint of it shows (SIGWINCH makes the program
# clear the terminal and paint everything again). While it is stopped the terminal must be back
# in its own modes; after every round the result, the exit status, setup's files and the
# terminal's modes are checked.
# Usage: tools/soak.sh BUILD [SECONDS] [SEED]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-600}
RANDOM=${3:-$$}
setup=$build/installer/setup
gallery=$build/examples/gallery/gallery
[[ -x $setup ]] || { echo "no $setup: build first"; exit 1; }
[[ -x $gallery ]] || gallery=$setup  # built without the examples: setup every round

# The scratch folder, the tmux server and the pane of the tmux tests; SOAK_KEEP keeps the folder.
KIT_KEEP_WORK=${SOAK_KEEP:-}
source "$(dirname "$0")/../tests/support/tmux_harness.sh" "$setup"
sample=$build/sample-dist
mkdir "$work/dist" "$work/tmp"

# The pane runs one program per round, in a fresh copy of the distribution, and records the
# terminal's modes before and after each run. It starts the next round when the driver says.
# It is a shell with job control, as a user's is: setup runs as a job of its own, a SIGTSTP
# hands the terminal back to the shell, and the driver has the shell bring it back with fg.
cat >"$work/runner.sh" <<EOF
#!/usr/bin/env bash
# No loop may hold the job: bash leaves a loop whose foreground job stops. So each round is a
# new run of this script, and a stopped job is waited for by recursion.
set -m
n=\${1:-1}
export TMPDIR="$work/tmp"
cd "$work/dist"
rm -f ./* ./.[!.]*
cp "$sample"/Pack*.Dat .
stty -g >"$work/tty.before"
resume() {
    ((\$1 == 128 + 20)) || return \$1
    until [[ -e "$work/cont" ]]; do sleep 0.02; done
    rm -f "$work/cont"
    fg >/dev/null
    resume \$?
}
program="$setup"
((n % 2 == 0)) && program="$gallery"
bash -c 'echo \$\$ >"$work/pid"; exec "\$0"' "\$program"
resume \$?
status=\$?
stty -g >"$work/tty.after"
echo "\$status" >"$work/status.\$n"
until [[ -e "$work/go.\$n" ]]; do sleep 0.02; done
# Keys that came after the end belong to no one.
while read -r -t 0.05 -n 1 _; do :; done
clear
exec "\$0" \$((n + 1))
EOF
chmod +x "$work/runner.sh"

# In place of the harness's: the step, the pane with its colours and the steps that led there.
fail() {
    exec >&2
    echo "FAULT at step $step (round $round): $*"
    echo "--- pane:"
    tm capture-pane -p -e -t kit || true
    echo "--- steps so far:"
    tail -20 "$work/log"
    exit 1
}

# What the pane shows: every row with its attributes, and the cursor where it is visible (in
# place of the harness's plain text).
pane() {
    tm capture-pane -p -e -t kit
    tm display -p -t kit '#{?cursor_flag,cursor at #{cursor_x} #{cursor_y},cursor hidden}'
}

# Waits until the pane has not changed for 150 ms, and prints it.
settled() {
    local last now i
    last=$(pane)
    for ((i = 0; i < 200; i++)); do
        sleep 0.05
        now=$(pane)
        if [[ $now == "$last" ]]; then
            sleep 0.1
            [[ $(pane) == "$now" ]] && { printf '%s\n' "$now"; return 0; }
        fi
        last=$now
    done
    fail "the pane never settled"
}

wait_file() {
    local i
    for ((i = 0; i < 500; i++)); do
        [[ -e $1 ]] && return 0
        sleep 0.02
    done
    fail "timed out waiting for $1"
}

# The program's pid, once the round's setup has started and shows its dialog (as much of it as
# the pane has room for).
start_round() {
    round=$((round + 1))
    focus=0
    kind=setup
    ((round % 2 == 0)) && [[ $gallery != "$setup" ]] && kind=gallery
    wait_file "$work/pid"
    pid=$(cat "$work/pid")
    local i
    for ((i = 0; i < 250; i++)); do
        if [[ $kind == gallery ]] || ((width < 61 || height < 17)); then
            [[ $(ps -o stat= -p "$pid" 2>/dev/null) == S* ]] && settled >/dev/null && return 0
        else
            tm capture-pane -p -t kit | grep -qF "Cancel" && return 0
        fi
        sleep 0.02
    done
    fail "no dialog"
}

# False when the gallery has just ended by itself.
signal_program() {
    kill -"$1" "$pid" 2>/dev/null && return 0
    [[ $kind == gallery ]] || fail "the program is gone (SIG$1)"
    wait_file "$work/status.$round"
    return 1
}

# True while the program waits for a key without limit: blocked in poll() with no timeout, so
# every key sent has been read and the screen flushed (the kit flushes before that wait). A
# quiet pane alone does not say it: a key the program refuses beeps, and the beep's pauses keep
# it busy for 300 ms without changing the pane, with later keys still unread.
waiting_for_key() {
    local call
    read -r -a call <"/proc/$pid/syscall" 2>/dev/null || return 1
    # x86-64: 7 is poll(fds, nfds, timeout), the timeout -1.
    [[ ${call[0]} == 7 && ${call[3]} =~ ^0xffffffff(ffffffff)?$ ]]
}

# The context switches the program has made: one more each time it blocks again.
switches() {
    sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null
}

# The settled pane once the program has handled everything sent so far and was not woken while
# the pane was read. Status 3 when the program has ended, 2 when it never waits.
idle_pane() {
    local i before shown
    for ((i = 0; i < 400; i++)); do
        kill -0 "$pid" 2>/dev/null || return 3
        if waiting_for_key; then
            before=$(switches)
            shown=$(settled)
            if waiting_for_key && [[ $(switches) == "$before" ]]; then
                printf '%s\n' "$shown"
                return 0
            fi
        fi
        sleep 0.02
    done
    return 2
}

held_screen_check() {
    local shown repainted
    shown=$(settled)
    # The gallery's "Working" window changes by itself (the gauge, then a pause); it runs while
    # the gallery's scratch folder exists: wait until it has gone.
    while [[ $kind == gallery ]] && compgen -G "$work/tmp/gallery.*" >/dev/null; do
        sleep 0.2
        shown=$(settled)
    done
    # Any key may end the gallery's last window.
    [[ $kind == gallery && -e $work/status.$round ]] && return 0
    if [[ $(uname -m) == x86_64 && -r /proc/$pid/syscall ]]; then
        shown=$(idle_pane) || { (($? == 3)) && return 0; fail "the program never waits for a key"; }
    fi
    [[ $kind == gallery && -e $work/status.$round ]] && return 0
    signal_program WINCH || return 0
    repainted=$(settled)
    if [[ $(uname -m) == x86_64 && -r /proc/$pid/syscall ]]; then
        repainted=$(idle_pane) || { (($? == 3)) && return 0; fail "the program never waits for a key"; }
    fi
    if [[ $shown != "$repainted" ]]; then
        diff <(printf '%s\n' "$shown") <(printf '%s\n' "$repainted") | head -20 || true
        fail "the pane differs from a full repaint of the held screen"
    fi
    # What the dialog must show wherever the pane is big enough for it.
    if [[ $kind == setup ]] && ((width >= 61 && height >= 19)); then
        grep -qF "Select Compiler" <<<"$shown" || fail "the dialog is not shown"
    fi
}

stop_and_continue() {
    signal_program TSTP || return 0
    local i state
    for ((i = 0; i < 250; i++)); do
        state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
        [[ $state == T* ]] && break
        sleep 0.02
    done
    [[ $state == T* ]] || fail "SIGTSTP did not stop the program"
    local tty
    tty=$(tm display -p -t kit '#{pane_tty}')
    [[ $(stty -g <"$tty") == "$(cat "$work/tty.before")" ]] ||
        fail "stopped, but the terminal is not in its own modes"
    [[ $(tm display -p -t kit '#{cursor_flag}') == 1 ]] || fail "stopped with the cursor hidden"
    # The shell gives the terminal back to it and sends SIGCONT.
    touch "$work/cont"
    for ((i = 0; i < 250; i++)); do
        state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
        [[ $state != T* ]] && return 0
        sleep 0.02
    done
    fail "fg did not continue the program"
}

# The end of a round of the gallery: its summary and the terminal's modes.
finish_gallery_round() {
    wait_file "$work/status.$round"
    local status
    status=$(cat "$work/status.$round")
    ((status == 0)) || fail "the gallery's exit status is $status"
    tm capture-pane -p -J -S - -t kit | grep -qF "Gallery done." || fail "no summary after the gallery"
    [[ $(cat "$work/tty.after") == "$(cat "$work/tty.before")" ]] ||
        fail "the terminal's modes differ after the gallery"
    rounds_done=$((rounds_done + 1))
    rm -f "$work/pid"
    touch "$work/go.$round"
}

# The end of a round of setup: its result, files and the terminal's modes.
finish_round() {
    local command=$1
    wait_file "$work/status.$round"
    local status line expect_status expect_line
    status=$(cat "$work/status.$round")
    case $command in
        1) expect_line="Setup complete.  Now compiling with Borland C++ 3.1." expect_status=0 ;;
        2) expect_line="Setup complete.  Now compiling with Borland C++ 4.xx." expect_status=0 ;;
        3) expect_line="Setup complete.  Now compiling with Borland C++ 5.0+." expect_status=0 ;;
        *) expect_line="Setup canceled." expect_status=2 ;;
    esac
    ((status == expect_status)) || fail "exit status $status, expected $expect_status"
    line=$(tm capture-pane -p -J -t kit | sed -n 1p)
    [[ $line == "$expect_line"* ]] || fail "result line '$line', expected '$expect_line'"
    [[ $(cat "$work/tty.after") == "$(cat "$work/tty.before")" ]] ||
        fail "the terminal's modes differ after the run"
    local files
    files=$(cd "$work/dist" && ls -A | tr '\n' ' ')
    case $command in
        1 | 2) [[ $files == "GameDemo.Dsw Pack1.Dat Pack2.Dat Pack3.Dat Pack4.Dat Project4.Dsw Tarnel1.Lib " ]] ;;
        3) [[ $files == "Pack1.Dat Pack2.Dat Pack3.Dat Pack4.Dat Tarnel1.Lib " ]] ;;
        *) [[ $files == "Pack1.Dat Pack2.Dat Pack3.Dat Pack4.Dat " ]] ;;
    esac || fail "files after command $command: $files"
    local pack=Pack4.Dat
    ((command == 1)) && pack=Pack1.Dat
    if ((command >= 1 && command <= 3)); then
        cmp -s "$work/dist/Tarnel1.Lib" "$sample/$pack" || fail "Tarnel1.Lib is not $pack"
    fi
    rounds_done=$((rounds_done + 1))
    rm -f "$work/pid"
    touch "$work/go.$round"
}

sizes=("80 25" "80 25" "60 20" "100 30" "40 12" "80 24" "81 26" "20 5")
keys=(Tab Tab Tab Up Down Left Right Home End PPage NPage IC DC BSpace F1 F2 F5 F10 F12
    a b c x z 0 1 2 9 '~' '[' M-a M-x C-a C-x C-Left S-Tab BTab)
setup_enders=(3 4 5 C Enter Space Escape)
# The gallery's hotkeys (buttons, check boxes, the frames, the notice) and the keys that close
# its windows; the notice it opens closes on Escape only.
gallery_keys=(r g b n s m h o l e d Enter Space Escape Escape Escape Up Down PPage NPage Tab)

width=80 height=25
tm -f /dev/null new-session -d -s kit -x $width -y $height "LANG=C.UTF-8 $work/runner.sh"
tm set -g window-size manual
round=0 step=0 rounds_done=0
start_round
tty_start=$(cat "$work/tty.before")
end=$((SECONDS + seconds))
while ((SECONDS < end)); do
    step=$((step + 1))
    r=$((RANDOM % 100))
    if [[ $kind == gallery && -e $work/status.$round ]]; then
        finish_gallery_round
        start_round
    elif ((r < 55)); then
        k=${keys[RANDOM % ${#keys[@]}]}
        [[ $kind == gallery ]] && ((RANDOM % 2)) && k=${gallery_keys[RANDOM % ${#gallery_keys[@]}]}
        echo "$step $kind key $k" >>"$work/log"
        tm send-keys -t kit "$k"
        [[ $k == Tab ]] && focus=$(((focus + 1) % 4))
        # setup takes the terminal keys: Shift+Tab (tmux's BTab) moves the focus back.
        [[ $k == BTab ]] && focus=$(((focus + 3) % 4))
        held_screen_check
    elif ((r < 65)) && [[ $kind == setup ]]; then
        k=${setup_enders[RANDOM % ${#setup_enders[@]}]}
        case $k in
            3) command=1 ;;
            4) command=2 ;;
            5) command=3 ;;
            C) command=4 ;;
            Escape) command=0 ;;
            *) command=$((focus + 1)) ;;
        esac
        echo "$step ender $k (command $command)" >>"$work/log"
        tm send-keys -t kit "$k"
        # Now and then the copy is stopped and continued, or resized, while it runs.
        if ((command >= 1 && command <= 3 && RANDOM % 2)); then
            sleep 0.$((RANDOM % 8 + 1))
            if [[ -e $work/pid ]] && kill -0 "$pid" 2>/dev/null; then
                if ((RANDOM % 2)); then stop_and_continue; else kill -WINCH "$pid"; fi
            fi
        fi
        finish_round "$command"
        start_round
    elif ((r < 80)); then
        read -r width height <<<"${sizes[RANDOM % ${#sizes[@]}]}"
        echo "$step resize $width x $height" >>"$work/log"
        tm resize-window -t kit -x "$width" -y "$height"
        held_screen_check
    elif ((r < 88)); then
        echo "$step SIGWINCH" >>"$work/log"
        signal_program WINCH && held_screen_check
    else
        echo "$step SIGTSTP, SIGCONT" >>"$work/log"
        stop_and_continue
        [[ -e $work/status.$round ]] || held_screen_check
    fi
done

# The last round ends by Escape; the terminal is as it was before the first.
if [[ $kind == gallery ]]; then
    until [[ -e $work/status.$round ]]; do
        tm send-keys -t kit Escape
        sleep 0.2
    done
    finish_gallery_round
else
    tm send-keys -t kit Escape
    finish_round 0
fi
[[ $(cat "$work/tty.after") == "$tty_start" ]] || fail "the terminal's modes differ at the end"
[[ $(tm display -p -t kit '#{cursor_flag}') == 1 ]] || fail "the cursor is hidden at the end"
echo "soak: $step steps, $rounds_done rounds of setup and the gallery in ${seconds}s, no fault"
