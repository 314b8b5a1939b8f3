# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Helpers for driving the built program in a real X window; sourced by the scripts that need them.
# They need Xvfb, xdotool and ImageMagick. A script that sources this file gets a scratch folder
# WORK, and on its exit, whichever way it exits, the program and the X server it started are ended
# and WORK is removed. Every failure prints one line "FAIL: reason" and exits with 1.

# The harness's own tools read and write UTF-8 whatever the caller's locale, none on a minimal
# system: titles and file names are Russian. The program runs with the caller's locale.
xdotool() { LC_ALL=C.UTF-8 command xdotool "$@"; }
xprop() { LC_ALL=C.UTF-8 command xprop "$@"; }
import() { LC_ALL=C.UTF-8 command import "$@"; }
convert() { LC_ALL=C.UTF-8 command convert "$@"; }
compare() { LC_ALL=C.UTF-8 command compare "$@"; }
identify() { LC_ALL=C.UTF-8 command identify "$@"; }

source "$(dirname "${BASH_SOURCE[0]}")/window_points.sh"

WORK=$(mktemp -d)
PROGRAM_PID=
XVFB_PID=

fail() {
    echo "FAIL: $*"
    exit 1
}

# Ends what this script started; the exit trap.
harness_cleanup() {
    stop_program
    stop_xvfb
    rm -rf "$WORK"
}
trap harness_cleanup EXIT

# Runs COMMAND... until it succeeds, checking every 50 ms for at most SECONDS; otherwise fails
# with WHAT.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$(($(date +%s%N) + seconds * 1000000000))
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || fail "$what (waited $seconds s)"
        sleep 0.05
    done
}

# Starts an X server with a black root on a free display and exports DISPLAY. SCREEN is Xvfb's
# WIDTHxHEIGHTxDEPTH, 1600x1200x24 unless given.
start_xvfb() {
    local screen=${1:-1600x1200x24}
    Xvfb -displayfd 3 -screen 0 "$screen" -br -noreset -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_until 30 "Xvfb gave no display number" xvfb_ready
    export DISPLAY=":$(head -n1 "$WORK/display")"
}

stop_xvfb() {
    [ -n "$XVFB_PID" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
    rm -f "$WORK/display"
}

xvfb_ready() {
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb exited: $(tail -n1 "$WORK/xvfb.log")"
    [ -n "$(head -n1 "$WORK/display" 2>/dev/null)" ]
}

# Starts a program in the background, its output kept in WORK; PROGRAM_PID is its own process id.
start_program() {
    "$@" >"$WORK/program.out" 2>"$WORK/program.err" &
    PROGRAM_PID=$!
}

program_running() {
    [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null
}

# Ends the program, if it still runs: politely, then for sure.
stop_program() {
    [ -n "$PROGRAM_PID" ] || return 0
    kill "$PROGRAM_PID" 2>/dev/null || true
    local tries
    for tries in $(seq 40); do
        program_running || break
        sleep 0.05
    done
    kill -KILL "$PROGRAM_PID" 2>/dev/null || true
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
}

# Waits up to SECONDS (30 unless given) for the program to end and sets EXIT_CODE to its code.
# A program that does not end is described first: where each of its threads waits.
wait_exit() {
    local seconds=${1:-30}
    local deadline=$(($(date +%s%N) + seconds * 1000000000))
    until program_ended; do
        if [ "$(date +%s%N)" -ge "$deadline" ]; then
            describe_program
            fail "the program did not end (waited $seconds s)"
        fi
        sleep 0.05
    done
    EXIT_CODE=0
    wait "$PROGRAM_PID" || EXIT_CODE=$?
    PROGRAM_PID=
}

describe_program() {
    echo "the program $PROGRAM_PID: $(grep '^State' "/proc/$PROGRAM_PID/status" 2>/dev/null)"
    local thread
    for thread in /proc/"$PROGRAM_PID"/task/*; do
        echo "  thread ${thread##*/} ($(cat "$thread/comm" 2>/dev/null)) waits in $(cat "$thread/wchan" 2>/dev/null)"
    done
    ! command -v gdb >/dev/null \
        || timeout 30 gdb -p "$PROGRAM_PID" -batch -ex 'thread apply all bt 12' 2>/dev/null | grep '^#\|^Thread' || true
}

program_ended() {
    ! program_running
}

# The program's windows are told by its process id, which Qt gives each of them (_NET_WM_PID), and
# by their kind, not by their titles' bytes: its main window is its one normal window, and its
# dialogs are transient for the window they belong to.

# Sets WINDOW to the program's main window, waiting up to WINDOW_TIMEOUT seconds (20 unless set).
# Fails at once when the program ends first.
wait_window() {
    WINDOW=
    wait_until "${WINDOW_TIMEOUT:-20}" "the program showed no window" window_found
}

# Sets DIALOG to a dialog of the program's, transient for the window OWNER where one is given,
# waiting as wait_window does.
wait_dialog() {
    DIALOG=
    wait_until "${WINDOW_TIMEOUT:-20}" "the program showed no dialog${1:+ for window $1}" dialog_found "${1:-}"
}

# Saves from WINDOW by Ctrl+S, the dialog taking its name with Return, and waits for FILE, the name
# the dialog offers in the home of start_program_at_home.
save_by_ctrl_s() {
    xdotool windowfocus --sync "$1" key ctrl+s
    wait_dialog "$1"
    xdotool windowfocus --sync "$DIALOG" key Return
    local saved=$2
    written() { [ -s "$saved" ]; }
    wait_until 20 "Ctrl+S saved no $(basename "$saved")" written
    sleep 0.2
}

# The program's visible windows of the kind KIND (normal or dialog), one a line. A window's kind
# is the first it names: a dialog names normal after it, for window managers that know no dialogs.
program_windows() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
        [ "$(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/^[^=]*= _NET_WM_WINDOW_TYPE_\([A-Z_]*\).*/\1/p')" != "${1^^}" ] \
            || echo "$window"
    done
}

# The window that WINDOW is transient for, as a decimal id, or nothing.
transient_for() {
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
    [ -z "$owner" ] || echo $((owner))
}

window_found() {
    program_ended_before "its window"
    WINDOW=$(program_windows normal | head -n1)
    [ -n "$WINDOW" ]
}

dialog_found() {
    program_ended_before "its dialog"
    local dialog
    for dialog in $(program_windows dialog); do
        if [ -z "$1" ] || [ "$(transient_for "$dialog")" = "$1" ]; then
            DIALOG=$dialog
            return 0
        fi
    done
    return 1
}

# Sets LAB to the program's laboratory, the wider of its windows (the main window is narrower than
# 1000 pixels); fails where the program has ended. For wait_until.
laboratory_found() {
    program_ended_before "the laboratory"
    LAB=$(program_windows normal | while read -r window; do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" -lt 1000 ] || echo "$window"
    done | head -n1)
    [ -n "$LAB" ]
}

# Fails where the program has ended before WHAT appeared.
program_ended_before() {
    [ -n "$PROGRAM_PID" ] && ! program_running || return 0
    local code=0
    wait "$PROGRAM_PID" || code=$?
    PROGRAM_PID=
    fail "the program ended with code $code before $1 appeared: $(tail -n1 "$WORK/program.err")"
}

# Starts the program with its arguments, waits for its main window, and sets WINDOW and the
# window's X, Y, WIDTH and HEIGHT on the screen.
start_window() {
    start_program "$@"
    wait_window
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
}

# start_program and start_window with a home folder of their own, WORK/home, which has no pictures
# or documents folder: a save dialog opens there with a name that says what is drawn, so that
# Return alone saves there (typing a path would race the dialog's completer).
start_program_at_home() {
    mkdir -p "$WORK/home"
    HOME="$WORK/home" start_program "$@"
}
start_window_at_home() {
    mkdir -p "$WORK/home"
    HOME="$WORK/home" start_window "$@"
}

# Clicks at a point of a window, in the window's own coordinates.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Saves the whole screen as FILE.
screenshot() {
    import -window root "$1"
}

# The screen region WxH+X+Y that a part of the window covers, given as LEFT TOP WIDTH HEIGHT in
# the window's own coordinates at scale factor 1, with the window at X, Y and SCALE (1 unless set)
# as the scale factor it runs at.
window_region() {
    local s=${SCALE:-1}
    echo "$(($3 * s))x$(($4 * s))+$((X + $1 * s))+$((Y + $2 * s))"
}

# The paint box's two panels, and the whole paint box, as screen regions.
panels_region() { window_region "${PAINT_BOX[0]}" "${PAINT_BOX[1]}" $((PANEL_SHIFT + PANEL)) "$PANEL"; }
paint_box_region() { window_region "${PAINT_BOX[0]}" "${PAINT_BOX[1]}" "${PAINT_BOX_SIZE[0]}" "${PAINT_BOX_SIZE[1]}"; }

# Whether two pictures have the same pixels.
same_image() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}

# Counts the pixels of a screenshot region WxH+X+Y that satisfy an ImageMagick fx expression.
count_pixels() {
    convert "$1" -crop "$2" +repage -fx "$3 ? 1 : 0" -format '%[fx:round(mean*w*h)]' info:
}
