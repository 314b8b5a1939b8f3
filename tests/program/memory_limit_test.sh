#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Runs without a window under memory limits, from the lowest at which --version runs (found by
# bisection: below it the dynamic loader, or a library's initialiser, gives up before any code of
# the program's) to 12 MiB above it, on each route (the drawing, the graph's data as CSV and
# GraphML, the sweep's table and plot): each ends within 10 s with exit code 0 and a whole file, or
# with exit code 1, no file and one line, "graph-components: cannot write FILE: REASON", the reason
# the memory; never a box, a hang, a crash or a library's own complaints. An abort ends in that
# line too. Then a sweep on every CPU under a limit that holds
# some of its threads but not all: it runs on those it could start, and writes the CSV of one
# thread. A sanitized build, whose runtime reserves terabytes of address space, is passed over.
#     memory_limit_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/scratch.sh"
# Read whole: grep -q would end the pipe early and, under pipefail, ldd's SIGPIPE would say no.
if [[ "$(ldd "$program")" == *libasan* ]]; then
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
low=1024 high=$((1024 * 1024))
limited "$high" --version >/dev/null 2>&1 || fail "--version does not run under $high KiB"
while [ $((high - low)) -gt 64 ]; do
    middle=$(((low + high) / 2))
    if limited "$middle" --version >/dev/null 2>&1; then high=$middle; else low=$middle; fi
done
echo "--version runs from about $high KiB"

outcomes= reasons=
# Each route of a run without a window: the drawing, the graph's data as CSV and as GraphML, and the
# sweep's table and plot.
for limit in $(seq "$high" 256 $((high + 12 * 1024))); do
    for run in drawing data graphml sweep plot; do
        case $run in
            drawing) file=$work/out.png options=(--seed 7 --points 20) ;;
            data) file=$work/out.csv options=(--seed 7 --points 20) ;;
            graphml) file=$work/out.graphml options=(--seed 7 --points 300 --distance 9 --torus) ;;
            sweep) file=$work/out.csv options=(--sweep 20 --points 20 --seed 7) ;;
            plot) file=$work/out.png options=(--sweep 20 --points 20,40 --seed 7) ;;
        esac
        rm -f "$file"
        code=0
        limited "$limit" "${options[@]}" --output "$file" >/dev/null 2>"$work/err" || code=$?
        case $code in
            0) case $run in
                   drawing | plot) [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "$run under $limit KiB: exit code 0 without a PNG" ;;
                   data) [ "$(wc -l <"$file")" -eq 21 ] || fail "$run under $limit KiB: exit code 0 without the whole CSV" ;;
                   graphml) tail -n1 "$file" | grep -q '</graphml>' || fail "$run under $limit KiB: exit code 0 without the whole GraphML" ;;
                   sweep) [ "$(wc -l <"$file")" -eq 101 ] || fail "$run under $limit KiB: exit code 0 without the whole CSV" ;;
               esac ;;
            1) [ "$(wc -l <"$work/err")" -eq 1 ] \
                   || fail "$run under $limit KiB: exit code 1 with $(wc -l <"$work/err") lines, not one: '$(head -n1 "$work/err")' ... '$(tail -n1 "$work/err")'"
               grep -q "^graph-components: cannot write $file: [^ ]" "$work/err" \
                   || fail "$run under $limit KiB: exit code 1, and the line does not name the file and a reason: '$(cat "$work/err")'"
               # The reason is the memory, not some failure: a run said to fail for no reason, or
               # for an unexpected error, would hide what went wrong.
               grep -qi "memory" "$work/err" || fail "$run under $limit KiB: exit code 1, and the reason is not the memory: '$(cat "$work/err")'"
               [ ! -e "$file" ] || fail "$run under $limit KiB: exit code 1, and a file was left"
               reasons+="$(sed "s|^graph-components: cannot write $file: ||" "$work/err")"$'\n' ;;
            124) fail "$run under $limit KiB: did not end within 10 s" ;;
            127) fail "$run under $limit KiB: the loader failed above the lowest limit at which main runs" ;;
            *) fail "$run under $limit KiB: exit code $code: '$(tail -n1 "$work/err")'" ;;
        esac
        outcomes+="$code"
    done
done
echo "runs from $high KiB to $((high + 12 * 1024)) KiB: $(grep -o 0 <<<"$outcomes" | wc -l) wrote their file, $(grep -o 1 <<<"$outcomes" | wc -l) said why not:"
sort <<<"$reasons" | uniq -c | sed '/^ *[0-9]* $/d'

# A sweep of 100 points on 64 threads under 400,000 KiB, where the threads' stacks and memory do
# not all fit: the CSV of one thread, with no limit.
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --sweep 300 --points 100 --seed 1 --threads 1 --output "$work/one.csv" \
    || fail "the sweep on one thread failed"
code=0
limited 400000 --sweep 300 --points 100 --seed 1 --threads 64 --output "$work/many.csv" 2>"$work/err" || code=$?
[ "$code" -eq 0 ] || fail "the sweep on 64 threads under 400000 KiB: exit code $code: '$(tail -n1 "$work/err")'"
cmp -s "$work/one.csv" "$work/many.csv" || fail "the sweep on the threads it could start wrote another CSV than one thread"
echo "a sweep on 64 threads under 400000 KiB: the CSV of one thread"

# An abort, as a failed allocation inside a library raises it, ends a run without a window in the
# one line and exit code 1, not the shell's "Aborted" and 134: raised here during a long sweep.
# The signal goes to the program itself: env executes it in its own place.
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --sweep 100000 --points 1000 --seed 1 --threads 1 --output "$work/aborted.csv" \
    2>"$work/err" &
sweeping=$!
trap 'kill -KILL "$sweeping" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5
kill -ABRT "$sweeping"
for tries in $(seq 200); do
    kill -0 "$sweeping" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$sweeping" 2>/dev/null && fail "a sweep sent SIGABRT did not end within 20 s"
code=0
wait "$sweeping" || code=$?
[ "$code" -eq 1 ] || fail "a sweep sent SIGABRT ended with exit code $code, not 1: '$(tail -n1 "$work/err")'"
[ "$(cat "$work/err")" = "graph-components: cannot write $work/aborted.csv: Aborted (most likely out of memory)" ] \
    || fail "a sweep sent SIGABRT said '$(cat "$work/err")'"
[ ! -e "$work/aborted.csv" ] || fail "a sweep sent SIGABRT left its file"
echo "a sweep sent SIGABRT: exit code 1, '$(cat "$work/err")'"
echo "PASS"
