#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Runs without a window under memory limits, from the lowest at which main runs at all (found by
# bisection: below it the dynamic loader gives up before any code of the program's) to 12 MiB
# above it: each ends within 10 s with exit code 0 and a whole file, or with exit code 1 and a last
# line that names what failed; never a box, a hang or a crash. A sanitized build, whose runtime
# reserves terabytes of address space, is passed over.
#     memory_limit_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
if ldd "$program" | grep -q 'libasan'; then
    echo "skipped: a sanitized build cannot run under a memory limit"
    echo "PASS"
    exit 0
fi
# LIMIT ARGUMENTS...: the program under a limit of LIMIT KiB; its exit code.
limited() {
    local limit=$1 code=0
    shift
    (ulimit -v "$limit" && exec env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" "$@") || code=$?
    return "$code"
}
# The loader's failure is exit code 127.
low=1024 high=$((1024 * 1024))
limited "$high" --version >/dev/null 2>&1 || fail "--version does not run under $high KiB"
while [ $((high - low)) -gt 64 ]; do
    middle=$(((low + high) / 2))
    code=0
    limited "$middle" --version >/dev/null 2>&1 || code=$?
    if [ "$code" -eq 127 ]; then low=$middle; else high=$middle; fi
done
echo "main runs from about $high KiB"

outcomes=
for limit in $(seq "$high" 256 $((high + 12 * 1024))); do
    for run in drawing sweep; do
        rm -f "$work/out.png" "$work/out.csv"
        code=0
        if [ "$run" = drawing ]; then
            limited "$limit" --seed 7 --points 20 --output "$work/out.png" >/dev/null 2>"$work/err" || code=$?
        else
            limited "$limit" --sweep 20 --points 20 --seed 7 --output "$work/out.csv" >/dev/null 2>"$work/err" || code=$?
        fi
        case $code in
            0) if [ "$run" = drawing ]; then
                   [ "$(head -c 4 "$work/out.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "$run under $limit KiB: exit code 0 without a PNG"
               else
                   [ "$(wc -l <"$work/out.csv")" -eq 101 ] || fail "$run under $limit KiB: exit code 0 without the whole CSV"
               fi ;;
            1) grep -q "^graph-components: \|^[a-z]*: .*[Mm]emory" <(tail -n1 "$work/err") \
                   || fail "$run under $limit KiB: exit code 1, and the last line does not say what failed: '$(tail -n1 "$work/err")'" ;;
            124) fail "$run under $limit KiB: did not end within 10 s" ;;
            127) fail "$run under $limit KiB: the loader failed above the lowest limit at which main runs" ;;
            *) fail "$run under $limit KiB: exit code $code: '$(tail -n1 "$work/err")'" ;;
        esac
        outcomes+="$code"
    done
done
echo "runs from $high KiB to $((high + 12 * 1024)) KiB: $(grep -o 0 <<<"$outcomes" | wc -l) wrote their file, $(grep -o 1 <<<"$outcomes" | wc -l) said why not"
echo "PASS"
