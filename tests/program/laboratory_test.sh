#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The laboratory in a real window: Ctrl+L in the main window opens one laboratory, and a second
# Ctrl+L raises that one; Ctrl+W closes it and leaves the main window. With --lab it opens at the
# start, beside the main window, its giant component red on the screen, and Ctrl+S saves the same
# bytes as --output writes for the same options.
#     laboratory_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"

start_xvfb
start_window_at_home "$program"
main=$WINDOW
# The laboratory: the program's normal window beside the main one.
laboratory_found() {
    LAB=$(program_windows normal | grep -vx "$main" | head -n1 || true)
    [ -n "$LAB" ]
}
laboratories() { program_windows normal | grep -vxc "$main" || true; }
xdotool windowfocus --sync "$main" key ctrl+l
wait_until 30 "Ctrl+L opened no laboratory" laboratory_found
first=$LAB
xdotool windowfocus --sync "$main" key ctrl+l
sleep 0.5
[ "$(laboratories)" -eq 1 ] || fail "a second Ctrl+L opened $(laboratories) laboratories"
laboratory_found
[ "$LAB" = "$first" ] || fail "a second Ctrl+L opened another laboratory"
xdotool windowfocus --sync "$LAB" key ctrl+w
closed() { [ "$(laboratories)" -eq 0 ]; }
wait_until 30 "Ctrl+W left the laboratory open" closed
sleep 0.3
program_running || fail "closing the laboratory ended the program"
window_found || fail "closing the laboratory closed the main window"
echo "Ctrl+L opens one laboratory, again raises it; Ctrl+W closes it and leaves the main window"
stop_program

# At the start, with the numbers given.
options=(--lab --points 1000 --distance 4 --seed 42)
start_program_at_home "$program" "${options[@]}"
two() {
    program_ended_before "the laboratory"
    [ "$(program_windows normal | wc -l)" -ge 2 ]
}
wait_until 30 "--lab showed no laboratory beside the main window" two
# The laboratory is the wider of the two.
widest=0
for window in $(program_windows normal); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -le "$widest" ] || { widest=$WIDTH; LAB=$window; }
done
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$LAB")"
screenshot "$WORK/screen.png"
red=$(count_pixels "$WORK/screen.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" 'abs(r - 212/255) < 0.02 && g < 0.02 && b < 0.02')
[ "$red" -ge 2000 ] || fail "the laboratory shows $red pixels of the giant component's red, not 2000 or more"
saved="$WORK/home/лаборатория-точек-1000-расстояние-4-зерно-42.png"
save_by_ctrl_s "$LAB" "$saved"
stop_program
QT_QPA_PLATFORM=offscreen "$program" "${options[@]}" --output "$WORK/written.png"
cmp -s "$saved" "$WORK/written.png" || fail "the laboratory's saved drawing differs from --output's"
echo "--lab opens the laboratory, its giant component red ($red pixels); Ctrl+S saves what --output writes, byte for byte"
