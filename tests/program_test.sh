#!/usr/bin/env bash
# The built program in a real window under Xvfb, driven with xdotool: "OK" draws both panels,
# "CANCEL" ends it with code 0.
#     program_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

start_xvfb
start_program "$program"
window=$(wait_window "$WINDOW_NAME")
[ -n "$window" ] || { echo "FAIL: no window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT

# The paint box lies at (16, 29) of the window; its panels are 104 pixels square, 150 apart.
left="104x104+$((X + 16))+$((Y + 29))"
right="104x104+$((X + 166))+$((Y + 29))"
white='r == 1 && g == 1 && b == 1'
component='abs(r + g - 1) < 0.003 && abs(g - b) < 0.003'  # red + green = 255, green = blue

import -window root "$work/before.png"
[ "$(count_pixels "$work/before.png" "$left" "$white")" -eq 0 ] || { echo "FAIL: drawn before OK"; exit 1; }

click "$window" 92 249  # "OK"
sleep 0.5
import -window root "$work/after.png"
whites=$(count_pixels "$work/after.png" "$left" "$white")
colours=$(count_pixels "$work/after.png" "$right" "$component")
echo "after OK: $whites white pixels on the left, $colours component-coloured on the right"
# Five dots of at least 12 pixels each, unless some happen to overlap.
[ "$whites" -ge 12 ] || { echo "FAIL: left panel empty"; exit 1; }
[ "$colours" -ge 12 ] || { echo "FAIL: right panel empty"; exit 1; }

click "$window" 261 249  # "CANCEL"
wait_exit
[ "$EXIT_CODE" = 0 ] || { echo "FAIL: exit code $EXIT_CODE after CANCEL"; exit 1; }
echo "PASS"
