# What the tmux tests and the soak run share; sourced, by the tests with their arguments SETUP
# SAMPLE_DIST. A scratch folder ($work, holding the sample packs when SAMPLE_DIST is given), a
# tmux server of the script's own (tm), both removed at the end (the folder kept when
# KIT_KEEP_WORK is set), and the pane "kit": what it shows, and waits for a text in it. Without
# tmux the script ends with status 77, which ctest counts as skipped.
setup=${1:-}
sample=${2:-}
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="kit-$(basename "$0" .sh)-$$"
tm() { tmux -L "$socket" "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    [[ -n ${KIT_KEEP_WORK:-} ]] || rm -rf "$work"
}
trap cleanup EXIT
[[ -z $sample ]] || cp "$sample"/Pack*.Dat "$work"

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
