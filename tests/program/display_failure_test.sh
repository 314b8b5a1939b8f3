#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Where no usable display can be had, the program says so in one line and exits with 1: no
# abort, no core file, none of Qt's advice.
#     display_failure_test.sh PROGRAM
set -euo pipefail
program=$(readlink -f "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
runtime="$WORK/runtime"  # a private runtime folder with no compositor in it
mkdir -m 0700 "$runtime"

# Runs the program in a folder of its own with core files allowed, and checks how it ended.
expect_failure() {
    local name=$1
    shift
    mkdir "$WORK/$name"
    local code=0
    (cd "$WORK/$name" && ulimit -c unlimited && exec timeout 20 "$@" "$program") \
        >"$WORK/$name.out" 2>"$WORK/$name.err" || code=$?
    local lines
    lines=$(wc -l <"$WORK/$name.err")
    echo "$name: exit code $code, stderr: $(cat "$WORK/$name.err")"
    [ "$code" -eq 1 ] || fail "$name: exit code $code, not 1"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on stderr, not 1"
    grep -q '^graph-components: cannot open a display: .' "$WORK/$name.err" || fail "$name: the line does not say that no display could be opened"
    # Qt's side notes on the way are not the reason.
    ! grep -q 'XDG_RUNTIME_DIR\|Opened display\|assuming 24-bit' "$WORK/$name.err" || fail "$name: a side note is given as the reason"
    ! grep -qi 'reinstall' "$WORK/$name.err" || fail "$name: Qt's advice came through"
    [ -z "$(ls -A "$WORK/$name")" ] || fail "$name: left $(ls "$WORK/$name")"
}

expect_failure no_display env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
expect_failure unreachable_display env -u QT_QPA_PLATFORM DISPLAY=:77
expect_failure nonsense_display env -u QT_QPA_PLATFORM DISPLAY=nonsense
expect_failure wayland_without_compositor env QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-77
expect_failure wayland_without_runtime_folder env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland
# A framebuffer device that is not there: the platform starts but finds no screen.
expect_failure framebuffer_missing env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=linuxfb:fb="$WORK/no-framebuffer"
grep -q 'linuxfb' "$WORK/framebuffer_missing.err" || fail "linuxfb's own complaint is not the reason"
# A platform theme whose toolkit ends the process itself where it finds no display: its complaint
# is the reason. (Without the theme's plugin the window would simply open offscreen.)
dpkg-query -W -f='${Status}' qt6-gtk-platformtheme 2>/dev/null | grep -q 'install ok installed' \
    || fail "the gtk3 platform theme is not installed: bash scripts/test installs qt6-gtk-platformtheme"
expect_failure gtk_theme_without_display env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME=gtk3
grep -q 'Gtk.*cannot open display' "$WORK/gtk_theme_without_display.err" || fail "Gtk's complaint is not the reason"
# The EGL platforms find no GPU here; where one is, they might open a screen of their own.
if [ -e /dev/dri ]; then
    echo "eglfs, minimalegl: skipped, this machine has a GPU (/dev/dri) that they might open"
else
    expect_failure eglfs_without_runtime_folder env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=eglfs
    expect_failure minimalegl env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=minimalegl
fi
# With four descriptors, none is left to hold the standard error by: it is left as it is, and the
# line still reaches it. Descriptors that the test runner left open are closed first, so that the
# program starts with the standard three, as from a terminal.
expect_failure descriptor_limit env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    bash -c 'for fd in $(ls /proc/$$/fd); do [ "$fd" -le 2 ] || eval "exec $fd>&-"; done; exec "$@"' only-0-1-2 \
    prlimit --nofile=4
start_xvfb 1024x768x8
expect_failure eight_bit_x_display env -u QT_QPA_PLATFORM DISPLAY="$DISPLAY"
grep -q "8 bits per pixel" "$WORK/eight_bit_x_display.err" || fail "the 8-bit display is not named as the reason"
echo "PASS"
