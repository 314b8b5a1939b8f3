#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Runs test_wayland on weston's headless compositor, in a runtime folder of its own, and checks
# that the window announced the desktop entry's id as its app id.
#     wayland_test.sh TEST_WAYLAND
set -euo pipefail
test_program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
export XDG_RUNTIME_DIR="$WORK/runtime" WAYLAND_DISPLAY=graph-components-test
mkdir -m 0700 "$XDG_RUNTIME_DIR"

weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 >"$WORK/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null || true; wait "$weston" 2>/dev/null || true; harness_cleanup' EXIT
compositor_up() {
    kill -0 "$weston" 2>/dev/null || fail "weston exited: $(tail -n1 "$WORK/weston.log")"
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]
}
wait_until 30 "weston opened no socket" compositor_up

# Under the sanitizers, the allocations of the Wayland libraries are recorded with their whole
# stacks, so that the suppressions that name those libraries can match them.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client start_program "$test_program"
wait_exit 60
cat "$WORK/program.out"
if [ "$EXIT_CODE" != 0 ]; then
    # What the program and the compositor said last: without the protocol trace, and its last
    # requests and events, which tell where a crash came.
    grep -v '^\[' "$WORK/program.err" | tail -n 5 || true
    grep '^\[' "$WORK/program.err" | tail -n 5 || true
    tail -n 3 "$WORK/weston.log"
    fail "test_wayland ended with $EXIT_CODE: $(grep -v '^\[' "$WORK/program.err" | grep -m1 -E 'FAIL|ERROR|rror|broke|abort' || true)"
fi
grep -q 'set_app_id("org.graphcomponents.GraphComponents")' "$WORK/program.err" \
    || fail "the window did not announce org.graphcomponents.GraphComponents as its app id"
echo "PASS"
