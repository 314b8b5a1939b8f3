#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The real-window harness on a program that never shows its window: the test fails within its
# deadline, says why in one line, and leaves neither the program nor its X server behind.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../harness/scratch.sh"

# The silent program notes its own process and the X server's that the harness started beside it:
# the display number alone could be another test's by the time it is checked.
cat >"$work/silent" <<SCRIPT
#!/bin/sh
echo "\$\$ \$DISPLAY \$(pgrep -P \$PPID -x Xvfb)" >"$work/started"
exec sleep 600
SCRIPT
chmod +x "$work/silent"

status=0
output=$(WINDOW_TIMEOUT=3 timeout 30 bash "$here/program_test.sh" "$work/silent" 2>&1) || status=$?
echo "$output"
[ "$status" -eq 1 ] || fail "the harness exited with $status, not 1"
[ "$(grep -c '^FAIL: ' <<<"$output")" -eq 1 ] || fail "not exactly one FAIL line"
grep -q "^FAIL: the program showed no window" <<<"$output" || fail "the FAIL line does not say that no window came"
read -r pid display server <"$work/started"
[ -n "$server" ] || fail "the silent program found no X server beside it"
# A process of that number that is still an Xvfb is the harness's own (numbers are not reused
# that soon).
alive() { [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ]; }
! alive "$pid" sleep || { kill "$pid"; fail "the program $pid outlived its test"; }
! alive "$server" Xvfb || { kill "$server"; fail "the X server $server of display $display outlived its test"; }
echo "PASS"
