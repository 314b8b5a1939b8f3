#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The built program in a real window under Xvfb, driven with xdotool: before "OK" the panels are
# bare; after it both show the graph, crisp and over the picture's dark blocks; "CANCEL" ends the
# program with code 0, having said nothing, though no runtime folder is set. SCALE (default 1) is the Qt scale factor to run at; with DESKTOP_FILE
# given, the window's X11 class must be the one that desktop entry names.
#     [SCALE=2] [DESKTOP_FILE=FILE] program_test.sh PROGRAM
set -euo pipefail
program=$1
scale=${SCALE:-1}
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"

start_xvfb
QT_SCALE_FACTOR=$scale start_window env -u XDG_RUNTIME_DIR "$program"
if [ -n "${DESKTOP_FILE:-}" ]; then
    class=$(xprop -id "$WINDOW" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_FILE")
    [ -n "$class" ] && [ "$class" = "$wanted" ] || fail "the window's class '$class' is not the desktop entry's '$wanted'"
fi

s() { echo $(($1 * scale)); }
left=$(SCALE=$scale window_region "${PAINT_BOX[0]}" "${PAINT_BOX[1]}" "$PANEL" "$PANEL")
right=$(SCALE=$scale window_region $((PAINT_BOX[0] + PANEL_SHIFT)) "${PAINT_BOX[1]}" "$PANEL" "$PANEL")
white='r == 1 && g == 1 && b == 1'
component='abs(r + g - 1) < 0.003 && abs(g - b) < 0.003'  # red + green = 255, green = blue
# Bright pixels that are neither white nor a component colour: blends from antialiasing or scaling.
blended="max(r, max(g, b)) > 0.6 && !($white) && !($component)"

# The picture is up once the right panel's dark block is on the screen.
picture_shown() {
    screenshot "$WORK/before.png"
    [ "$(count_pixels "$WORK/before.png" "$right" 'b > 0.25 && b < 0.6 && r < 0.4')" -gt $(($(s 80) * $(s 80))) ]
}
wait_until 30 "the window's picture was not painted" picture_shown
[ "$(count_pixels "$WORK/before.png" "$left" "$white")" -eq 0 ] || fail "the left panel was drawn on before OK"

click "$WINDOW" "$(s "${OK_BUTTON[0]}")" "$(s "${OK_BUTTON[1]}")"
# Five dots of at least 12 pixels each at scale 1, unless some happen to overlap.
dots=$((12 * scale * scale))
both_panels_drawn() {
    screenshot "$WORK/after.png"
    whites=$(count_pixels "$WORK/after.png" "$left" "$white")
    colours=$(count_pixels "$WORK/after.png" "$right" "$component")
    [ "$whites" -ge "$dots" ] && [ "$colours" -ge "$dots" ]
}
wait_until 30 "the panels were not drawn after OK" both_panels_drawn
echo "after OK at scale $scale: $whites white pixels on the left, $colours component-coloured on the right"
for panel in "$left" "$right"; do
    [ "$(count_pixels "$WORK/after.png" "$panel" "$blended")" -eq 0 ] || fail "blurred pixels in the panel at $panel"
    # Mostly the dark slate-blue block of the picture, mean (59, 68, 103).
    mean=$(convert "$WORK/after.png" -crop "$panel" +repage \
           -format '%[fx:round(255*mean.r)] %[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:)
    read -r red green blue <<<"$mean"
    [ "$red" -lt 100 ] && [ "$green" -lt 110 ] && [ "$blue" -gt 80 ] && [ "$blue" -lt 150 ] \
        || fail "the panel at $panel is not over a dark block: mean colour $mean"
done

click "$WINDOW" "$(s "${CANCEL_BUTTON[0]}")" "$(s "${CANCEL_BUTTON[1]}")"
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after CANCEL"
[ ! -s "$WORK/program.err" ] || fail "the program said on the standard error: $(head -n1 "$WORK/program.err")"
echo "PASS"
