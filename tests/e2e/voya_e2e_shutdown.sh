#!/usr/bin/env bash
# The built program ended by the system instead of by the user: a real signal (SIGTERM from
# a shutdown or systemctl, SIGHUP from a closed terminal, SIGINT from Ctrl+C) sent while the
# main window, the conversions window, the About window or a file dialog is open. Each time
# it must end as File > Exit ends it: the open calculation file saved with what was typed,
# the window's place and settings stored. Then the end of an X session: a session manager
# (session_manager.cpp) asks the program to save, as a logout does, and the files must hold
# the same before the session ends it.
# Usage: voya_e2e_shutdown.sh path/to/voya path/to/session_manager
set -uo pipefail

exe=${1:?usage: voya_e2e_shutdown.sh path/to/voya path/to/session_manager}
session_manager=${2-}
for program in "$exe" "$session_manager"; do
    [[ -x $program ]] || {
        echo "FAIL: \"$program\" is not a built program (the session manager needs libsm-dev and libice-dev, which scripts/setup --test installs)" >&2
        exit 1
    }
done
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_require Xvfb xdotool
xs_init
started=$SECONDS

expect_bytes()
{
    local file=$1 want=$2 what=$3 got
    [[ -f $file ]] || xs_fail "$what: there is no file at $file"
    got=$(cat "$file" && printf x)
    got=${got%x}
    [[ $got == "$want" ]] || xs_fail "$what: $file holds
$(printf '%s' "$got" | sed 's/^/   | /')
 expected
$(printf '%s' "$want" | sed 's/^/   | /')"
}

# Opens the window named by what over the main window, and waits for it.
open_over_main()
{
    case $1 in
        main) ;;
        conversions)
            xs_click_content 409 321 # "Conversions..."
            xs_wait_window "Conversions"
            ;;
        about)
            # Help has no access key: Alt+F opens File, Right twice reaches Help, whose first
            # item is About.
            xdotool key alt+f
            xs_wait_popup "Alt+F should open the File menu"
            xdotool key Right Right Return
            xs_wait_window "About"
            ;;
        dialog)
            xs_click_content 134 385 # "Load"
            xs_wait_window "Load fuel calculation"
            ;;
    esac
}

# A home whose preferences reload trip.voyacal; sets home, data and trip.
new_home()
{
    home=$XS_DIR/home-$1
    data=$home/.local/share/Quenbrook/Voya
    trip=$home/trip.voyacal
    mkdir -p "$data"
    printf '150\t5\t100\t\t\t\t\t\t\t\t\n' >"$trip"
    printf 'X=100\nY=80\nLoadLast=True\nFileName=%s\nMeasurement=0\nTabIndex=0\n' "$trip" \
        >"$data/voya.prefs"
}

# Starts the program in home, types 9 after the loaded 150 and moves the window: what
# ending it must keep. With job control on, the program does not inherit the ignored SIGINT
# that a script's background commands get (a program started from a terminal does not).
start_and_type()
{
    set -m
    xs_start_app "$exe" "$home"
    set +m
    xs_wait_window "Quenbrook Voya"
    main=$XS_WINDOW
    xs_click_content 180 105 # Cost per litre, which holds 150
    xdotool key End
    xdotool type 9
    xdotool windowmove --sync "$main" 137 61
}

# The files hold what was typed, and the window's new place.
expect_kept()
{
    expect_bytes "$trip" $'1509\t5\t100\t\t\t\t\t\t\t\t\n' "$1, the calculation file"
    expect_bytes "$data/voya.prefs" \
        "X=137"$'\n'"Y=61"$'\n'"LoadLast=True"$'\n'"FileName=$trip"$'\n'"Measurement=0"$'\n'"TabIndex=0"$'\n' \
        "$1, the preferences"
}

expect_clean_exit()
{
    xs_wait_exit "$XS_TIMEOUT"
    ((XS_APP_RC == 0)) || {
        xs_app_log
        xs_fail "$1: the program ended with exit code $XS_APP_RC, as File > Exit it ends with 0"
    }
}

xs_start_display 1280x1024
xs_note "display $DISPLAY, no window manager"

# signal, the window open when it comes
for row in TERM:main HUP:conversions INT:about TERM:dialog; do
    signal=${row%%:*} open=${row#*:}
    what="SIG$signal with the $open window open"
    new_home "$signal-$open"
    start_and_type
    open_over_main "$open"
    XS_WINDOW=$main
    kill -"$signal" "$XS_APP_PID"
    expect_clean_exit "$what"
    expect_kept "$what"
    xs_note "$what: ended as File > Exit ends"
done

# Started with SIGHUP ignored (as nohup starts it), the program outlives its terminal as asked.
new_home nohup
trap '' HUP
start_and_type
trap - HUP
kill -HUP "$XS_APP_PID"
sleep 0.5
kill -0 "$XS_APP_PID" 2>/dev/null || xs_fail "started under nohup, the program ended on SIGHUP"
xs_note "under nohup, SIGHUP is ignored"
kill -TERM "$XS_APP_PID"
expect_clean_exit "SIGTERM under nohup"
expect_kept "SIGTERM under nohup"

# The end of an X session: the session manager asks for a save, then ends the session.
new_home session
mkfifo "$XS_DIR/session.in"
"$session_manager" <"$XS_DIR/session.in" >"$XS_DIR/session.out" 2>&1 &
XS_HELPER_PIDS+=($!)
exec 7>"$XS_DIR/session.in"
session_said() { grep -qx "$1" "$XS_DIR/session.out"; }
xs_wait_for grep -q '^SESSION_MANAGER=' "$XS_DIR/session.out" ||
    xs_fail "the session manager did not start: $(cat "$XS_DIR/session.out")"
XS_APP_ENV=("$(head -n 1 "$XS_DIR/session.out")")
start_and_type
XS_APP_ENV=()
xs_wait_for session_said registered || xs_fail "the program did not join the session: $(cat "$XS_DIR/session.out")"
echo save >&7
xs_wait_for session_said saved ||
    xs_fail "the program did not finish saving: $(cat "$XS_DIR/session.out")"
expect_kept "asked to save by the session manager, still running"
xs_note "the session manager's save request kept what File > Exit keeps"
echo die >&7
expect_clean_exit "the session's end"
expect_kept "the session's end"
exec 7>&-

xs_note "passed in $((SECONDS - started))s"
