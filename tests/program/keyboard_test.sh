#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The window driven by real X key events: Return on the focused "OK" draws the graph; Return,
# keypad Enter and Escape in a spin field change nothing; Return on "CANCEL" ends the program
# with 0.
#     keyboard_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"

start_xvfb
start_window "$program"
xdotool windowfocus --sync "$WINDOW"
panels=$(panels_region)
white='r == 1 && g == 1 && b == 1'

drawn() {
    screenshot "$WORK/drawn.png"
    [ "$(count_pixels "$WORK/drawn.png" "$panels" "$white")" -ge 12 ]
}
xdotool key Return
wait_until 30 "Return on the focused OK did not draw the graph" drawn
convert "$WORK/drawn.png" -crop "$panels" +repage "$WORK/before.png"

xdotool key Tab ctrl+a type 20
xdotool key Return Escape KP_Enter
# Anything the keys did has been painted once a later X request comes back.
xdotool getwindowname "$WINDOW" >/dev/null
screenshot "$WORK/after.png"
convert "$WORK/after.png" -crop "$panels" +repage "$WORK/after-panels.png"
program_running || fail "Return or Escape in a spin field ended the program"
same_image "$WORK/before.png" "$WORK/after-panels.png" \
    || fail "Return or Escape in a spin field changed the drawing"

# The field did take the 20 points: OK, reached back by Shift+Tab, draws a new graph with them.
redrawn() {
    screenshot "$WORK/redrawn.png"
    convert "$WORK/redrawn.png" -crop "$panels" +repage "$WORK/redrawn-panels.png"
    ! same_image "$WORK/before.png" "$WORK/redrawn-panels.png"
}
xdotool key shift+Tab Return
wait_until 30 "Return on OK after typing 20 points drew nothing new" redrawn

xdotool key Tab Tab Tab Return
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Return on CANCEL"
echo "PASS"
