# shellcheck shell=bash disable=SC2034
# (the variables set here are read by the scripts that source this file)
# Helpers for driving the built program on a private X display, as a user would:
# Xvfb (no window manager), xdotool for the keyboard and mouse, xclip for the clipboard.
# Sourced by the end-to-end test and by scripts/screenshots. Bash only.
#
#   xs_init                 make a scratch folder and arrange the clean-up
#   xs_start_display WxH    start Xvfb on a free display; sets DISPLAY
#   xs_start_app EXE HOME   start EXE there with that home; sets XS_APP_PID
#   xs_wait_window TITLE    wait for a visible top-level window; sets XS_WINDOW
#   xs_geometry             XS_X, XS_Y, XS_W, XS_H of XS_WINDOW
#   xs_click_content X Y    click at a point of the main window's content area
#   xs_click_window X Y     click at a point of a window without a menu bar
#   xs_wait_popup / xs_wait_no_popup   a pop-up list or menu opened / closed
#   xs_wait_exit SECONDS    wait for the program to end; sets XS_APP_RC
#   xs_stall_clipboard TEXT another program takes the clipboard, then stops answering

XS_TIMEOUT=${XS_TIMEOUT:-20} # seconds for anything to happen
XS_DIR=
XS_XVFB_PID=
XS_APP_PID=
XS_WATCHDOG_PID=
XS_OWNER_PID=
XS_APP_ENV=()   # NAME=VALUE settings the program gets beside its own (xs_start_app)
XS_HELPER_PIDS=() # further processes of the test, ended at clean-up

xs_fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

xs_note()
{
    echo "-- $*"
}

xs_cleanup()
{
    local pid
    # A stopped process heeds no other signal.
    [[ -n $XS_OWNER_PID ]] && kill -KILL "$XS_OWNER_PID" 2>/dev/null && wait "$XS_OWNER_PID" 2>/dev/null
    XS_OWNER_PID=
    for pid in "$XS_APP_PID" "${XS_HELPER_PIDS[@]}" "$XS_XVFB_PID" "$XS_WATCHDOG_PID"; do
        [[ -n $pid ]] && kill "$pid" 2>/dev/null
    done
    for pid in "$XS_APP_PID" "${XS_HELPER_PIDS[@]}" "$XS_XVFB_PID" "$XS_WATCHDOG_PID"; do
        [[ -n $pid ]] && wait "$pid" 2>/dev/null
    done
    XS_HELPER_PIDS=()
    XS_APP_PID='' XS_XVFB_PID='' XS_WATCHDOG_PID=''
    [[ -n $XS_DIR ]] && rm -rf "$XS_DIR"
    XS_DIR=
}

xs_require()
{
    local tool missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    ((${#missing[@]} == 0)) ||
        xs_fail "missing ${missing[*]} (Debian: scripts/setup --test installs xvfb, xdotool and xclip; scripts/screenshots installs those and imagemagick)"
}

xs_init()
{
    XS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/voya-x.XXXXXX")
    trap xs_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# Polls a command until it succeeds, at most XS_TIMEOUT seconds.
xs_wait_for()
{
    local deadline=$((SECONDS + XS_TIMEOUT))
    until "$@" 2>/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

xs_start_display()
{
    local size=$1 n tries ready log
    ready=$XS_DIR/display-ready
    log=$XS_DIR/xvfb.log
    # A display number of our own: skip the ones in use, and let Xvfb refuse one that was
    # taken meanwhile. It tells through the descriptor when it accepts clients.
    n=$((100 + RANDOM % 800))
    for ((tries = 0; tries < 50; tries++, n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        : >"$ready"
        Xvfb ":$n" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
            3>"$ready" >"$log" 2>&1 &
        XS_XVFB_PID=$!
        local deadline=$((SECONDS + XS_TIMEOUT))
        while [[ ! -s $ready ]] && kill -0 "$XS_XVFB_PID" 2>/dev/null && ((SECONDS < deadline)); do
            sleep 0.02
        done
        if [[ -s $ready ]]; then
            export DISPLAY=:$n
            xs_watchdog
            return 0
        fi
        kill "$XS_XVFB_PID" 2>/dev/null
        wait "$XS_XVFB_PID" 2>/dev/null
        XS_XVFB_PID=
    done
    xs_fail "no X display could be started; Xvfb said: $(tail -n 3 "$log" 2>/dev/null)"
}

# Ends Xvfb and the program should this shell be killed without running its traps.
xs_watchdog()
{
    local parent=$$ xvfb=$XS_XVFB_PID dir=$XS_DIR
    (
        trap - EXIT INT TERM
        while kill -0 "$parent" 2>/dev/null; do sleep 1; done
        [[ -s $dir/app.pid ]] && kill "$(cat "$dir/app.pid")" 2>/dev/null
        [[ -s $dir/owner.pid ]] && kill -KILL "$(cat "$dir/owner.pid")" 2>/dev/null
        kill "$xvfb" 2>/dev/null
        sleep 1
        rm -rf "$dir"
    ) >/dev/null 2>&1 &
    XS_WATCHDOG_PID=$!
}

# The program gets a clean environment: a home of its own and nothing from the caller's
# desktop that would change its look or size.
xs_start_app()
{
    local exe=$1 home=$2 runtime=$XS_DIR/runtime
    mkdir -p "$runtime" && chmod 700 "$runtime"
    # Only the sanitizers' own settings pass from the caller, for a sanitized build.
    local sanitizers=() name
    for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS ASAN_SYMBOLIZER_PATH; do
        [[ -n ${!name:-} ]] && sanitizers+=("$name=${!name}")
    done
    env -i PATH="$PATH" HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" \
        LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "${sanitizers[@]}" "${XS_APP_ENV[@]}" "$exe" >>"$XS_DIR/app.log" 2>&1 &
    XS_APP_PID=$!
    echo "$XS_APP_PID" >"$XS_DIR/app.pid"
}

xs_app_log()
{
    [[ -s $XS_DIR/app.log ]] && sed 's/^/   | /' "$XS_DIR/app.log" >&2
}

xs_find_window()
{
    local id
    id=$(xdotool search --all --onlyvisible --pid "$XS_APP_PID" --name "^$1\$" | head -n 1)
    [[ -n $id ]] && XS_WINDOW=$id
}

xs_wait_window()
{
    XS_WINDOW=
    if ! xs_wait_for xs_find_window "$1"; then
        kill -0 "$XS_APP_PID" 2>/dev/null || xs_app_log
        xs_fail "no window titled \"$1\" appeared within ${XS_TIMEOUT}s"
    fi
}

xs_geometry()
{
    local key value
    while IFS='=' read -r key value; do
        case $key in
            X) XS_X=$value ;;
            Y) XS_Y=$value ;;
            WIDTH) XS_W=$value ;;
            HEIGHT) XS_H=$value ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$XS_WINDOW")
}

# The main window's content area lies below its menu bar; a control's place is given in it.
XS_CONTENT_HEIGHT=415

# The server takes the fake motion and the click in order, so the click lands where the
# pointer went. (Waiting for the motion instead hangs when the pointer is there already.)
xs_click_content()
{
    xs_geometry
    local top=$((XS_Y + XS_H - XS_CONTENT_HEIGHT))
    xdotool mousemove $((XS_X + $1)) $((top + $2)) click 1
}

# Clicks at a point of a window without a menu bar.
xs_click_window()
{
    xs_geometry
    xdotool mousemove $((XS_X + $1)) $((XS_Y + $2)) click 1
}

# Pop-up lists and menus are windows of their own; tooltips do not count.
xs_popup_count()
{
    local id count=0
    for id in $(xdotool search --onlyvisible --pid "$XS_APP_PID" 2>/dev/null); do
        [[ $id == "$XS_WINDOW" ]] && continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || count=$((count + 1))
    done
    echo "$count"
}

xs_popup_open()
{
    (($(xs_popup_count) > 0))
}

xs_popup_closed()
{
    (($(xs_popup_count) == 0))
}

xs_wait_popup()
{
    xs_wait_for xs_popup_open || xs_fail "no pop-up opened: $1"
}

xs_wait_no_popup()
{
    xs_wait_for xs_popup_closed || xs_fail "a pop-up stayed open: $1"
}

xs_clipboard()
{
    local text
    # Bounded: an owner that does not answer would keep xclip waiting for ever.
    text=$(timeout 5 xclip -selection clipboard -o 2>/dev/null && printf x) || return 1
    printf '%s' "${text%x}"
}

XS_WANT=
XS_GOT=
xs_clipboard_is_wanted()
{
    XS_GOT=$(xs_clipboard) && [[ $XS_GOT == "$XS_WANT" ]]
}

# Waits for the clipboard to hold exactly the text; says what it held otherwise.
xs_expect_clipboard()
{
    XS_WANT=$1
    if ! xs_wait_for xs_clipboard_is_wanted; then
        xs_fail "$2: the clipboard holds
   \"$(xs_clipboard)\"
 expected
   \"$XS_WANT\""
    fi
}

xs_wait_exit()
{
    local deadline=$((SECONDS + $1))
    while kill -0 "$XS_APP_PID" 2>/dev/null; do
        if ((SECONDS >= deadline)); then
            xs_fail "the program was still running ${1}s after it was asked to end"
        fi
        sleep 0.05
    done
    wait "$XS_APP_PID"
    XS_APP_RC=$?
    XS_APP_PID=
    : >"$XS_DIR/app.pid"
}

# xclip takes the clipboard with the text and is then stopped (SIGSTOP), as a program that
# hangs would be: whoever asks it for the clipboard's content waits in vain. Reading the
# clipboard with xs_clipboard hangs too until another program takes it over.
xs_stall_clipboard()
{
    printf '%s' "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    XS_OWNER_PID=$!
    echo "$XS_OWNER_PID" >"$XS_DIR/owner.pid"
    XS_WANT=$1
    xs_wait_for xs_clipboard_is_wanted || xs_fail "xclip did not take the clipboard"
    kill -STOP "$XS_OWNER_PID"
}
