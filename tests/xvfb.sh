# Helpers for driving the built program in a real X window; sourced by the scripts that need them.
# They need Xvfb, xdotool and ImageMagick.

WINDOW_NAME='Поиск связных компонент графа'

# Starts an X server on a free display and exports DISPLAY; stop_xvfb ends it.
start_xvfb() {
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
}

# Prints the id of the first window whose name matches $1, waiting up to 20 s for it.
wait_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n1
}

# Clicks at a point of a window, in the window's own coordinates.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Counts the pixels of a screenshot region WxH+X+Y that satisfy an ImageMagick fx expression.
count_pixels() {
    convert "$1" -crop "$2" +repage -fx "$3 ? 1 : 0" -format '%[fx:round(mean*w*h)]' info:
}

# Starts a program in the background; wait_exit then waits for it to end.
start_program() {
    EXIT_FILE=$(mktemp)
    rm -f "$EXIT_FILE"
    ( set +e; "$@"; echo $? >"$EXIT_FILE" ) &
    PROGRAM_PID=$!
}

# Waits up to 30 s for the program that start_program started and sets EXIT_CODE to its exit
# code, or to "none" when it did not end.
wait_exit() {
    EXIT_CODE=none
    for _ in $(seq 300); do
        if [ -s "$EXIT_FILE" ]; then
            EXIT_CODE=$(cat "$EXIT_FILE")
            rm -f "$EXIT_FILE"
            return
        fi
        sleep 0.1
    done
    kill "$PROGRAM_PID" 2>/dev/null || true
}
