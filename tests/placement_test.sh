#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The window opens at its design position where it fits, and wholly on the screen where it does
# not: a small screen, and a large scale factor; on a screen smaller than itself, in its corner.
#     placement_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# SCREEN SCALE EXPECTED: EXPECTED is "design" for the design position, "inside" for the whole
# window on the screen, "corner" for the top-left corner of a screen too small for it.
check() {
    local screen=$1 scale=$2 expected=$3
    start_xvfb "${screen}x24"
    QT_SCALE_FACTOR=$scale start_window "$program"
    local width=${screen%x*} height=${screen#*x}
    echo "$screen at scale $scale: window at $X,$Y, $WIDTH x $HEIGHT"
    case $expected in
    design)
        [ "$X" -eq $((192 * scale)) ] && [ "$Y" -eq $((114 * scale)) ] \
            || fail "$screen at scale $scale: the window is at $X,$Y, not at the design position" ;;
    inside)
        [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$width" ] && [ $((Y + HEIGHT)) -le "$height" ] \
            || fail "$screen at scale $scale: the window at $X,$Y, $WIDTH x $HEIGHT leaves the screen" ;;
    corner)
        [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || fail "$screen at scale $scale: the window is at $X,$Y, not in the corner" ;;
    esac
    stop_program
    stop_xvfb
}

check 1024x768 1 design
check 480x320 1 inside
check 1024x768 2 inside
check 320x240 1 corner
echo "PASS"
