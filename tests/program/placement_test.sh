#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The window opens at its design position where it fits, and is moved just enough where it does
# not (a small screen, a large or fractional scale factor), to the device pixel.
#     placement_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"

# SCREEN SCALE X Y: the window's place in device pixels as X reports it. Where the window fits it
# keeps its design position, (192, 114) in logical pixels; where it does not it is moved just
# enough: flush with the edges it would cross where the device pixel grid allows, else one device
# pixel short (Qt puts logical pixel k at device pixel round(k * SCALE)); on a screen smaller than
# itself its top-left corner is on the screen.
check() {
    local screen=$1 scale=$2 want_x=$3 want_y=$4
    start_xvfb "${screen}x24"
    QT_SCALE_FACTOR=$scale start_window "$program"
    local width=${screen%x*} height=${screen#*x}
    echo "$screen at scale $scale: window at $X,$Y, $WIDTH x $HEIGHT"
    [ "$X" -eq "$want_x" ] && [ "$Y" -eq "$want_y" ] \
        || fail "$screen at scale $scale: the window is at $X,$Y, not at $want_x,$want_y"
    # Never past an edge of a screen it fits on.
    { [ "$WIDTH" -gt "$width" ] || [ $((X + WIDTH)) -le "$width" ]; } && { [ "$HEIGHT" -gt "$height" ] || [ $((Y + HEIGHT)) -le "$height" ]; } \
        || fail "$screen at scale $scale: the window's far edges at $((X + WIDTH)),$((Y + HEIGHT)) lie past the screen"
    stop_program
    stop_xvfb
}

check 1024x768 1 192 114     # fits: the design position
check 1024x768 1.25 240 143  # fits: 192 and 114 at 1.25, rounded
check 480x320 1 115 36       # flush right and bottom
check 1024x768 2 294 200     # flush right and bottom
check 640x480 1.5 92 54      # flush right and bottom (not one pixel past the right edge)
check 700x500 1.75 61 2      # flush right; one pixel short of the bottom, where 3 is on no grid point
check 800x600 1.75 161 103   # flush right and bottom
check 600x400 1.5 51 0       # one pixel short of the right; taller than the screen: at its top
check 320x240 1 0 0          # smaller than the screen both ways: in its corner
echo "PASS"
