# What the tmux tests share; sourced with the test's arguments SETUP SAMPLE_DIST. A scratch
# folder holding the sample packs, a tmux server of the test's own (removed at the end), and
# the pane "kit": what it shows, and waits for a text in it.
setup=$1
sample=$2
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="kit-$(basename "$0" .sh)-$$"
tm() { tmux -L "$socket" "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$sample"/Pack*.Dat "$work"

pane() { tm capture-pane -p -t kit; }
fail() {
    echo "FAILED: $*"
    pane
    exit 1
}
# Waits until the pane shows the text given, for at most ten seconds.
wait_for() {
    for _ in $(seq 200); do
        pane | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "never saw: $1"
}
