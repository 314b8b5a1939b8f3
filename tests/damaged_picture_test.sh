#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The program linked with a truncated background picture shows the error box instead of its
# window, and exits with 1 once the box is answered.
#     damaged_picture_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

start_xvfb
start_program "$program"
wait_window '^graph-components$'
if xdotool search --onlyvisible --name "$WINDOW_NAME" >/dev/null; then
    fail "the main window opened despite the damaged picture"
fi
xdotool windowfocus --sync "$WINDOW" key Return
wait_exit
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE, not 1, after the error box"
echo "PASS"
