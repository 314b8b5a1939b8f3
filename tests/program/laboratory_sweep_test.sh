#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The laboratory's sweep in a real window, from the keyboard: Ctrl+3 shows its page, the sizes,
# trials and seed typed, Return starts it and Space, on "Остановить", stops it; the window goes on
# answering (Ctrl+1 shows the drawing again), and Ctrl+S on the page saves the plot of the trials
# 0 .. k - 1 done, the bytes that --sweep k writes for the same numbers. The program runs on one
# CPU, so that the sweep of 100,000 trials is far from done when it is stopped.
#     laboratory_sweep_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
command -v taskset >/dev/null || fail "taskset is missing (util-linux)"
cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')

start_xvfb
start_program_at_home taskset -c "$cpu" "$program" --lab --points 200 --distance 9 --seed 3
wait_until 30 "--lab showed no laboratory" laboratory_found
sleep 0.5
xdotool windowfocus --sync "$LAB" key ctrl+3
sleep 0.5
# The sizes field has the keyboard; then the trials, then the seed.
xdotool windowfocus --sync "$LAB" key ctrl+a type 1000
xdotool key Tab ctrl+a type 100000
xdotool key Tab ctrl+a type 7
xdotool key Return
sleep 1.5
program_running || fail "the program ended during the sweep: $(tail -n1 "$WORK/program.err")"
xdotool windowfocus --sync "$LAB" key space
sleep 0.5
saved="$WORK/home/перебор-точек-1000-зерно-7.png"
save_by_ctrl_s "$LAB" "$saved"
trials=$(identify -format '%[trials]' "$saved")
[ "$trials" -gt 0 ] && [ "$trials" -lt 100000 ] \
    || fail "the stopped sweep's plot holds $trials trials, not some of the 100000 asked for"
# The window answers: the drawing is back on Ctrl+1, its giant component red.
# The program shares its one CPU with whatever else runs: the drawing is waited for, not timed.
xdotool windowfocus --sync "$LAB" key ctrl+1
eval "$(xdotool getwindowgeometry --shell "$LAB")"
red=0
drawing_shown() {
    screenshot "$WORK/screen.png"
    red=$(count_pixels "$WORK/screen.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" 'abs(r - 212/255) < 0.02 && g < 0.02 && b < 0.02')
    [ "$red" -ge 500 ]
}
wait_until 30 "after the stop, Ctrl+1 showed fewer than 500 pixels of the giant component's red" drawing_shown
stop_program
QT_QPA_PLATFORM=offscreen "$program" --sweep "$trials" --points 1000 --seed 7 --output "$WORK/written.png"
cmp -s "$saved" "$WORK/written.png" || fail "the plot of the laboratory's $trials trials differs from --sweep $trials's"
echo "stopped at $trials of 100000 trials; the window answers ($red red pixels on Ctrl+1); its plot is --sweep $trials's, byte for byte"
echo "PASS"
