#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Graph Components developers
# SPDX-License-Identifier: MIT

# The laboratory on a projector's 1366 x 768 screen with a window manager: its frame, title bar
# and borders included, inside the screen on each of its pages, at the desktop's size and at the
# presentation size of 150 % (Ctrl++ twice), and with the first prompt's question above the
# drawing.
#     laboratory_screen_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
command -v openbox >/dev/null || fail "openbox, the window manager this test runs under, is not installed"

start_xvfb 1366x768x24
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; harness_cleanup' EXIT
manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_until 30 "openbox did not start: $(tail -n1 "$WORK/openbox.log")" manager_ready

start_program_at_home "$program" --lab --points 1000 --distance 3 --seed 42
# The laboratory by its title, whatever its size: its size is what this test looks at.
laboratory_titled() {
    program_ended_before "the laboratory"
    local window
    LAB=
    for window in $(program_windows normal); do
        [[ "$(xdotool getwindowname "$window" 2>/dev/null)" != Лаборатория* ]] || LAB=$window
    done
    [ -n "$LAB" ]
}
# What the program shows, for a failure's line.
shown_windows() {
    local window
    for window in $(xdotool search --pid "$PROGRAM_PID" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)"
        printf '%s %sx%s; ' "$(xdotool getwindowname "$window" 2>/dev/null)" "$WIDTH" "$HEIGHT"
    done
}
deadline=$(($(date +%s) + 30))
until laboratory_titled; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "--lab showed no laboratory in 30 s; the program's windows: $(shown_windows)"
    sleep 0.05
done

# Whether the laboratory's frame lies inside the screen; FRAME says where it lies.
inside() {
    local info x y width height extents left right top bottom
    info=$(xwininfo -id "$LAB")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/.*Width: *//p' <<<"$info")
    height=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$LAB" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    FRAME="$((width + left + right)) x $((height + top + bottom)) at $((x - left)), $((y - top))"
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + width + right)) -le 1366 ] && [ $((y + height + bottom)) -le 768 ]
}

every_page() {
    local page
    for page in 1 2 3; do
        xdotool windowfocus --sync "$LAB" key "ctrl+$page"
        sleep 0.3
        wait_until 10 "at $1, on page $page the laboratory's frame, $FRAME, runs past the 1366 x 768 screen" inside
    done
    xdotool windowfocus --sync "$LAB" key ctrl+1
}

FRAME="not framed by the window manager"
every_page "the desktop's size"
desktop=$FRAME
sleep 0.3
screenshot "$WORK/before.png"
xdotool windowfocus --sync "$LAB" key ctrl+plus
sleep 0.3
xdotool windowfocus --sync "$LAB" key ctrl+plus
sleep 0.5
screenshot "$WORK/after.png"
! same_image "$WORK/before.png" "$WORK/after.png" || fail "Ctrl++ changed nothing on the screen"
every_page "150 %"
zoomed=$FRAME
# The first prompt, from the keyboard: its page, the first «Показать».
xdotool windowfocus --sync "$LAB" key ctrl+2
sleep 0.3
xdotool windowfocus --sync "$LAB" key Tab space
sleep 0.5
wait_until 10 "at 150 %, with the first prompt's question shown, the laboratory's frame, $FRAME, runs past the screen" inside
screenshot "$WORK/prompt.png"
! same_image "$WORK/after.png" "$WORK/prompt.png" || fail "the first prompt's «Показать» changed nothing on the screen"
echo "the laboratory's frame inside a 1366 x 768 screen on each page: $desktop; at 150 %: $zoomed; with a prompt: $FRAME"
