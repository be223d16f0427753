#!/bin/sh
# Every box of tbox once, as a script uses them: the answer captured with 3>&1 1>&2 2>&3 and
# the exit status read. Run it from the source tree after `make build`, or with TBOX naming the
# program (TBOX=whiptail shows the same script under whiptail):
#     examples/tbox/tbox-demo.sh
#     TBOX=tbox examples/tbox/tbox-demo.sh
here=$(cd "$(dirname "$0")" && pwd)
TBOX=${TBOX:-$here/../../build/tbox/tbox}
back="tbox demo: every box once"

ask() {
    # The box on the terminal, its answer on standard output of this function.
    "$TBOX" --backtitle "$back" "$@" 3>&1 1>&2 2>&3
}

"$TBOX" --backtitle "$back" --title "Welcome" \
    --msgbox "This script shows each box of tbox once.\n\nEscape or Ctrl+C in any of them ends it." 0 0 ||
    exit

if ! "$TBOX" --backtitle "$back" --title "A question" --yesno "Do you like text-mode programs?" 0 0; then
    liking="not really"
else
    liking="yes"
fi

name=$(ask --title "Your name" --inputbox "What should we call you?" 0 0 "$(id -un)") || exit
secret=$(ask --title "A password" --passwordbox "Type a password (it is not kept):" 10 50) || exit

colour=$(ask --title "A menu" --default-item blue --menu "Your favourite colour:" 0 0 0 \
    red "Red like a brick" green "Green like grass" blue "Blue like the sea" \
    cyan "Cyan like a screen of old" yellow "Yellow like the sun") || exit

toppings=$(ask --title "A check list" --checklist "Toppings (Space turns one on or off):" 0 0 0 \
    cheese "Cheese" on tomato "Tomato" on olives "Olives" off basil "Basil" off) || exit

size=$(ask --title "A radio list" --radiolist "One size:" 0 0 0 \
    s "Small" off m "Medium" on l "Large" off) || exit

# The gauge reads its percentages and XXX blocks on standard input.
{
    for i in 0 10 20 30 40 50 60 70 80 90 100; do
        if [ "$i" -eq 50 ]; then
            printf 'XXX\n%s\nHalf way there\\nstill counting\nXXX\n' "$i"
        else
            echo "$i"
        fi
        sleep 0.2
    done
} | "$TBOX" --backtitle "$back" --title "A gauge" --gauge "Counting to 100" 0 0 0

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
{
    echo "What you chose:"
    echo
    echo "  Likes text-mode programs: $liking"
    echo "  Name:                     $name"
    echo "  Password:                 ${#secret} characters"
    echo "  Colour:                   $colour"
    echo "  Toppings:                 $toppings"
    echo "  Size:                     $size"
} >"$summary"
"$TBOX" --backtitle "$back" --title "A text box" --textbox "$summary" 0 0

"$TBOX" --backtitle "$back" --infobox "Done. This box stays on the screen." 0 0
echo
