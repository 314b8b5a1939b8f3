#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The program linked with a truncated background picture shows the error box instead of its
# window, and exits with 1 once the box is answered.
#     damaged_picture_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"

start_xvfb
start_program "$program"
wait_dialog
[ "$(xprop -id "$DIALOG" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = "graph-components"' ] \
    || fail "the dialog is not the error box: $(xprop -id "$DIALOG" _NET_WM_NAME)"
[ -z "$(program_windows normal)" ] || fail "the main window opened despite the damaged picture"
xdotool windowfocus --sync "$DIALOG" key Return
wait_exit
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE, not 1, after the error box"
echo "PASS"
