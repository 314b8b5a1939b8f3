#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The window with a real screen reader: Orca, over the AT-SPI bus of a D-Bus session of the test's
# own, speaks the new drawing's counts after Space on "OK", with the focus left on "OK" (a second
# Space presses it again), after a live change of the distance its new value and the counts, and
# after ten quick steps the counts of the last drawing. What Orca says is read from the SPEECH
# OUTPUT lines of its debug log. Skipped (exit code 77) where Orca, D-Bus or the AT-SPI bus is not
# installed; a busy machine gets a minute for Orca to start, not Orca's own ten seconds.
#     screen_reader_test.sh PROGRAM
set -euo pipefail
program=$1
if [ -z "${SCREEN_READER_SESSION:-}" ]; then
    command -v orca >/dev/null && command -v dbus-run-session >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] \
        || { echo "skipped: Orca, D-Bus or the AT-SPI bus is not installed"; exit 77; }
    exec env SCREEN_READER_SESSION=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
# Ends Orca and the bus, and what they started and left to run on its own (speech-dispatcher): the
# processes whose environment has this test's home.
screen_reader_cleanup() {
    stop_program
    local process signal
    for signal in TERM KILL; do
        for process in /proc/[0-9]*; do
            [ "${process#/proc/}" != $$ ] && { tr '\0' '\n' <"$process/environ"; } 2>/dev/null | grep -qxF "HOME=$HOME" \
                && kill -"$signal" "${process#/proc/}" 2>/dev/null || true
        done
        [ "$signal" = KILL ] || sleep 1
    done
    harness_cleanup
}
trap screen_reader_cleanup EXIT
[ -z "${KEEP_LOG:-}" ] || trap 'cp "$log" "$KEEP_LOG"; screen_reader_cleanup' EXIT
export HOME="$WORK/home"
# The buses' sockets and speech's too, where another run of this test keeps its own.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Speech goes nowhere: this machine need have no sound, and speech that waits for a sound device
# stops Orca at its first word.
mkdir -p "$HOME/.config/speech-dispatcher"
echo 'AudioOutputMethod "libao"' >"$HOME/.config/speech-dispatcher/speechd.conf"
echo 'default_driver=null' >"$HOME/.libao"
log="$WORK/orca.log"

start_xvfb 1024x768x24
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
# Orca gives up on any step of its start that takes more than its settings' timeoutTime, ten
# seconds, which a busy machine can pass, and refuses to start beside any other Orca of the same
# user, such as that of this test run at the same time from another copy of the project, on a bus
# and a display of its own: its own script is run with a minute, and with the Orcas of this bus only.
/usr/bin/python3 -c 'import sys
from orca import settings
settings.timeoutTime = 60
script = {"__name__": "orca_script", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), script)
script["otherOrcas"] = lambda: []
sys.argv = ["orca"] + sys.argv[1:]
sys.exit(script["main"]())' --debug-file="$log" >"$WORK/orca.out" 2>&1 &
ORCA_PID=$!
said() { grep -o "SPEECH OUTPUT: '[^']*'" "$log" 2>/dev/null | sed "s/^SPEECH OUTPUT: '//; s/'$//"; }
orca_up() {
    kill -0 "$ORCA_PID" 2>/dev/null || fail "Orca ended as it started: $(tail -n1 "$WORK/orca.out")"
    said | grep -q .
}
wait_until 60 "Orca said nothing in a minute" orca_up

start_window env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" --seed 5 --live
xdotool windowfocus --sync "$WINDOW"  # no window manager gives it the focus here
ok_focused() { grep -q "locusOfFocus .* to \[push button | OK\]" "$log"; }
wait_until 30 "Orca never had the focus on OK" ok_focused
# SECONDS PATTERN: waits until Orca has said a line matching the extended pattern, past those
# before, and sets SAID to it. Orca's log reaches the file a few kilobytes at a time, so while the
# line is not there Shift is pressed, which does nothing in the window and fills Orca's log.
heard=0
hear() {
    local pattern=$2 deadline=$(($(date +%s) + $1))
    while SAID=$(said | tail -n +$((heard + 1)) | grep -E -m1 -- "$pattern" || true); [ -z "$SAID" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "Orca did not say /$pattern/ (waited $1 s); it said: $(said | tail -n +$((heard + 1)) | tr '\n' '|')"
        xdotool key shift
        sleep 0.2
    done
    heard=$(said | grep -n -m1 -xF -- "$SAID" | cut -d: -f1)
}

xdotool key space
hear 20 '^notification Точек: 5\. Компонент: [0-9]+\.$'
echo "after Space on OK, Orca said: $SAID"
xdotool key space
hear 20 '^notification Точек: 5\. Компонент: [0-9]+\.$'
echo "after Space again, with the focus left on OK: $SAID"
# Tab to the distance field (OK, points, distance, CANCEL), then one step up: the same points at 26.
xdotool key Tab Tab
hear 20 '25'
xdotool key Up
hear 20 '^26$'
echo "after Up in the distance field, Orca said: $SAID"
hear 20 '^notification Точек: 5\. Компонент: [0-9]+\.$'
echo "then: $SAID"
# Ten steps 40 ms apart, to 36: once they stop, the counts of the drawing at 36, as the graph's data
# of the same numbers has them.
components=$(env -u DISPLAY "$program" --points 5 --distance 36 --seed 5 --output - --format csv | tail -n +2 | cut -d, -f4 | sort -u | wc -l)
xdotool key --delay 40 Up Up Up Up Up Up Up Up Up Up
hear 20 "^notification Точек: 5\\. Компонент: $components\\.$"
echo "after ten quick steps to 36, Orca said: $SAID"
echo "PASS"
