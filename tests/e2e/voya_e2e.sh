#!/usr/bin/env bash
# The built program as a user meets it: started twice on a private X display with a fresh
# home folder, driven by real keyboard and mouse input, ended through File > Exit.
# Usage: voya_e2e.sh path/to/voya
set -uo pipefail

exe=${1:?usage: voya_e2e.sh path/to/voya}
[[ -x $exe ]] || {
    echo "FAIL: $exe is not a built program" >&2
    exit 1
}
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_require Xvfb xdotool xclip
xs_init

home=$XS_DIR/home
mkdir -p "$home"
prefs=$home/.local/share/Quenbrook/Voya/voya.prefs
started=$SECONDS

expect_prefs()
{
    local want=$1 what=$2 got
    [[ -f $prefs ]] || xs_fail "$what: there is no preferences file at $prefs"
    got=$(cat "$prefs" && printf x)
    got=${got%x}
    [[ $got == "$want" ]] || xs_fail "$what: the preferences hold
$(printf '%s' "$got" | sed 's/^/   | /')
 expected
$(printf '%s' "$want" | sed 's/^/   | /')"
}

expect_place()
{
    xs_geometry
    [[ $XS_X == "$1" && $XS_Y == "$2" ]] ||
        xs_fail "$3: the window is at $XS_X,$XS_Y, expected $1,$2 (its size is ${XS_W}x$XS_H)"
}

# Alt+F opens the File menu, x is the mnemonic of E&xit.
exit_through_menu()
{
    xdotool key alt+f
    xs_wait_popup "Alt+F should open the File menu"
    xdotool key x
    xs_wait_exit "$XS_TIMEOUT"
    ((XS_APP_RC == 0)) || {
        xs_app_log
        xs_fail "File > Exit ended the program with exit code $XS_APP_RC"
    }
}

xs_start_display 1280x1024
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
xs_note "display $DISPLAY, ${screen_w}x$screen_h, no window manager"

# First start: defaults written, the window centred on the screen.
xs_start_app "$exe" "$home"
xs_wait_window "Quenbrook Voya"
main=$XS_WINDOW
expect_prefs $'X=-1\nY=-1\nLoadLast=True\nFileName=\nMeasurement=0\nTabIndex=0\n' \
    "first start"
xs_geometry
((XS_W == 490)) || xs_fail "the window is $XS_W wide, expected 490"
((XS_H > XS_CONTENT_HEIGHT && XS_H < XS_CONTENT_HEIGHT + 60)) ||
    xs_fail "the window is $XS_H high, expected $XS_CONTENT_HEIGHT and a menu bar"
# With no window manager the whole screen is available. AW/2 - W/2 is (AW - W)/2 exactly,
# and shell division truncates toward zero as the rule does.
centre_x=$(((screen_w - XS_W) / 2))
centre_y=$(((screen_h - XS_H) / 2))
expect_place "$centre_x" "$centre_y" "first start, centred"

# Another program owns the clipboard and no longer answers. Clicking into the fields and
# typing must not wait for it: within the time allowed, only a program that never asks
# the clipboard's owner gets through to its Copy, which takes the clipboard over.
xs_stall_clipboard "a clipboard whose owner does not answer"

# Journey cost: Cost per litre, MPG, Distance miles, then Copy.
xs_click_content 180 105
xdotool type 150

# With "50" selected, the Edit menu opens at once all the same: nothing in it waits on the
# clipboard's owner. Escape leaves the selection as it was, and Delete, chosen by its
# letter, deletes it: typing "50" again makes the 150 that Copy states below.
xdotool key shift+Left shift+Left
began=$(date +%s%N)
xdotool key alt+e
xs_wait_popup "Alt+E should open the Edit menu"
took=$((($(date +%s%N) - began) / 1000000))
((took < 3000)) || xs_fail "the Edit menu took ${took} ms to open while the clipboard's owner was stopped"
xs_note "the Edit menu opened in ${took} ms"
xdotool key Escape Escape
xs_wait_no_popup "Escape should close the Edit menu"
xdotool key alt+e
xs_wait_popup "Alt+E should open the Edit menu again"
xdotool key d
xs_wait_no_popup "choosing Delete should close the Edit menu"
xdotool type 50

xs_click_content 180 137
xdotool type 5
xs_click_content 180 171
xdotool type 100
xs_click_content 436 385
xs_expect_clipboard "At £1.5 per litre, averaging 5 MPG over 100 miles: The journey would cost you £136.36 (£1.36 per mile), and you would get 20.00 gallons of fuel (90.92 litres)" \
    "Copy on the first tab"

# A new place, the third tab and the US setting; then File > Exit.
xdotool windowmove --sync "$main" 137 61
expect_place 137 61 "after windowmove"
xs_click_content 180 105 # into Cost per litre, inside the tab panel
xdotool key ctrl+Tab ctrl+Tab
xs_click_content 84 321 # the measurement pop-up
xs_wait_popup "the measurement pop-up should open its list"
xdotool key Down Return
xs_wait_no_popup "the measurement list should close on Return"
exit_through_menu
expect_prefs $'X=137\nY=61\nLoadLast=True\nFileName=\nMeasurement=1\nTabIndex=2\n' \
    "after File > Exit"

# Second start: the stored place, and the tab and setting in force.
xs_start_app "$exe" "$home"
xs_wait_window "Quenbrook Voya"
expect_place 137 61 "second start"
xs_click_content 180 105 # MPG of "Fuel per journey"
xdotool type 45
xs_click_content 180 137 # Distance miles
xdotool type 100
xs_click_content 436 385
xs_expect_clipboard "You will need 2.22 gallons of fuel (8.41 litres) to cover 100 miles doing an average of 45 MPG" \
    "Copy on the third tab under Metric (US)"
exit_through_menu
expect_prefs $'X=137\nY=61\nLoadLast=True\nFileName=\nMeasurement=1\nTabIndex=2\n' \
    "after the second File > Exit"

xs_note "passed in $((SECONDS - started))s"
