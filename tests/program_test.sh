#!/usr/bin/env bash
# The built program in a real window under Xvfb, driven with xdotool: before "OK" the panels are
# bare; after it both show the graph, crisp and over the picture's dark blocks; "CANCEL" ends the
# program with code 0. SCALE (default 1) is the Qt scale factor to run at.
#     [SCALE=2] program_test.sh PROGRAM
set -euo pipefail
program=$1
scale=${SCALE:-1}
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb
QT_SCALE_FACTOR=$scale start_program "$program"
window=$(wait_window "$WINDOW_NAME")
[ -n "$window" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT

# The paint box lies at (16, 29) of the window; its panels are 104 pixels square, 150 apart.
s() { echo $(($1 * scale)); }
size="$(s 104)x$(s 104)"
left="$size+$((X + $(s 16)))+$((Y + $(s 29)))"
right="$size+$((X + $(s 166)))+$((Y + $(s 29)))"
white='r == 1 && g == 1 && b == 1'
component='abs(r + g - 1) < 0.003 && abs(g - b) < 0.003'  # red + green = 255, green = blue
# Bright pixels that are neither white nor a component colour: blends from antialiasing or scaling.
blended="max(r, max(g, b)) > 0.6 && !($white) && !($component)"

import -window root "$work/before.png"
[ "$(count_pixels "$work/before.png" "$left" "$white")" -eq 0 ] || fail "drawn before OK"

click "$window" "$(s 92)" "$(s 249)"  # "OK"
sleep 0.5
import -window root "$work/after.png"
whites=$(count_pixels "$work/after.png" "$left" "$white")
colours=$(count_pixels "$work/after.png" "$right" "$component")
echo "after OK at scale $scale: $whites white pixels on the left, $colours component-coloured on the right"
# Five dots of at least 12 pixels each at scale 1, unless some happen to overlap.
[ "$whites" -ge $((12 * scale * scale)) ] || fail "left panel empty"
[ "$colours" -ge $((12 * scale * scale)) ] || fail "right panel empty"
for panel in "$left" "$right"; do
    [ "$(count_pixels "$work/after.png" "$panel" "$blended")" -eq 0 ] || fail "blurred pixels in $panel"
    # Mostly the dark slate-blue block of the picture, mean (59, 68, 103).
    mean=$(convert "$work/after.png" -crop "$panel" +repage -format '%[fx:round(255*mean.r)] %[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:)
    read -r red green blue <<<"$mean"
    [ "$red" -lt 100 ] && [ "$green" -lt 110 ] && [ "$blue" -gt 80 ] && [ "$blue" -lt 150 ] \
        || fail "panel $panel is not over a dark block: mean $mean"
done

click "$window" "$(s 261)" "$(s 249)"  # "CANCEL"
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after CANCEL"
echo "PASS"
