#!/usr/bin/env bash
# The program built with a truncated background picture shows the error box and exits with 1.
#     damaged_picture_test.sh SOURCE_DIR [CMAKE_ARGS...]
set -euo pipefail
source_dir=$1
shift
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

mkdir "$work/src"
tar -C "$source_dir" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$work/src" -xf -
picture="$work/src/ui/assets/background.jpg"
truncate -s $(($(stat -c %s "$picture") / 2)) "$picture"
cmake -S "$work/src" -B "$work/build" -DGC_BUILD_TESTS=OFF "$@" >/dev/null
cmake --build "$work/build" --target graph-components -j"$(nproc)" >/dev/null

start_xvfb
start_program "$work/build/graph-components"
box=$(wait_window '^graph-components$')
[ -n "$box" ] || { echo "FAIL: no error box"; exit 1; }
if xdotool search --onlyvisible --name "$WINDOW_NAME" >/dev/null; then
    echo "FAIL: the main window opened despite the damaged picture"
    exit 1
fi
xdotool windowfocus --sync "$box" key Return
wait_exit
[ "$EXIT_CODE" = 1 ] || { echo "FAIL: exit code $EXIT_CODE, not 1"; exit 1; }
echo "PASS"
