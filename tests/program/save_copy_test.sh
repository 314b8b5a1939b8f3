#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Saving and copying the drawing in a real window: Ctrl+S and the file dialog save a PNG equal
# to the paint box on the screen; Ctrl+C puts the same picture on the clipboard, as another
# program reads it; with a field focused, Ctrl+C copies the field's text instead; the paint box's
# context menu opens on a right click.
#     save_copy_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"

start_xvfb
# The file dialog offers "граф-точек-5-расстояние-25.png" after OK on the fields' first values.
start_window_at_home "$program"
main=$WINDOW
xdotool windowfocus --sync "$main"
box=$(paint_box_region)
drawn() {
    screenshot "$WORK/screen.png"
    [ "$(count_pixels "$WORK/screen.png" "$box" 'r == 1 && g == 1 && b == 1')" -ge 12 ]
}
xdotool key Return
wait_until 30 "OK drew nothing" drawn
convert "$WORK/screen.png" -crop "$box" +repage "$WORK/shown.png"

# Ctrl+S, the dialog, and Return on the name it offers.
xdotool key ctrl+s
wait_dialog "$main"
xdotool windowfocus --sync "$DIALOG" key Return
saved() {
    local file="$WORK/home/граф-точек-5-расстояние-25.png"
    [ -s "$file" ] && cp "$file" "$WORK/saved.png"
}
wait_until 30 "Ctrl+S saved no file" saved
[ "$(identify -format '%wx%h' "$WORK/saved.png")" = "${PAINT_BOX_SIZE[0]}x${PAINT_BOX_SIZE[1]}" ] \
    || fail "the saved picture is not the paint box's size"
same_image "$WORK/saved.png" "$WORK/shown.png" || fail "the saved PNG differs from the paint box on the screen"
echo "Ctrl+S: saved the paint box as the screen shows it"

# Ctrl+C, with the focus on OK, and the clipboard read by xclip.
xdotool windowfocus --sync "$main" key ctrl+c
copied() { timeout 5 xclip -selection clipboard -t image/png -o >"$WORK/copied.png" 2>/dev/null && [ -s "$WORK/copied.png" ]; }
wait_until 30 "Ctrl+C put no image on the clipboard" copied
same_image "$WORK/copied.png" "$WORK/saved.png" || fail "the copied picture differs from the saved one"
echo "Ctrl+C: the clipboard holds the same picture"

# With the points field focused, Ctrl+C copies its text.
xdotool key Tab ctrl+a ctrl+c
text_copied() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = 5 ]; }
wait_until 30 "Ctrl+C in the points field did not copy its text" text_copied
echo "Ctrl+C in a field: the clipboard holds the field's text"

# A right click on the paint box opens the menu over it.
screenshot "$WORK/before-menu.png"
xdotool mousemove --window "$main" $((PAINT_BOX[0] + 200)) $((PAINT_BOX[1] + 40)) click 3
menu_open() {
    screenshot "$WORK/menu.png"
    ! same_image "$WORK/menu.png" "$WORK/before-menu.png"
}
wait_until 30 "a right click on the paint box opened no menu" menu_open
xdotool key Escape
program_running || fail "the program ended"
echo "PASS"
