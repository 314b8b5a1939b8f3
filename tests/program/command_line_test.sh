#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The command line: --help and --version print and exit with 0 without a display (and 1 where
# they cannot be written), a bad option or seed gives a short message and exit code 1, Qt's own
# -style, -platform and -display work, and every seed shows its own graph, the same in two runs
# seconds apart.
#     command_line_test.sh PROGRAM VERSION
set -euo pipefail
program=$1 version=$2
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"

# NAME EXPECTED_CODE STREAM PATTERN ARGUMENTS...: runs without any display.
expect() {
    local name=$1 code=$2 stream=$3 pattern=$4
    shift 4
    local got=0
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" || got=$?
    [ "$got" -eq "$code" ] || fail "$name: exit code $got, not $code: $(head -n1 "$WORK/$name.err")"
    grep -q -- "$pattern" "$WORK/$name.$stream" || fail "$name: no '$pattern' on std$stream: $(head -n2 "$WORK/$name.$stream")"
    echo "$name: exit code $got, $(head -n1 "$WORK/$name.$stream")"
}
expect help 0 out '--seed <N>' --help
expect short_help 0 out '^Usage: graph-components \[options\]' -h
expect version 0 out "^graph-components $version\$" --version
expect unknown_option 1 err "^graph-components: unknown option 'bogus'\$" --bogus
expect unknown_short_option 1 err "^graph-components: unknown option 'v'\$" -v
expect missing_seed 1 err "^graph-components: missing value after '--seed'\$" --seed
expect seed_not_a_number 1 err "^graph-components: the seed must be a whole number" --seed abc
expect stray_argument 1 err "^graph-components: unexpected argument 'file.txt'" file.txt
[ "$(wc -l <"$WORK/unknown_option.err")" -le 2 ] || fail "the message for an unknown option is not short"
# Help and version on an output that takes nothing: a failure, and said.
for option in --help --version; do
    got=0
    env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 timeout 20 "$program" "$option" >/dev/full 2>"$WORK/full.err" || got=$?
    [ "$got" -eq 1 ] || fail "$option to a full output: exit code $got, not 1"
    grep -q "^graph-components: cannot write the standard output: No space left on device$" "$WORK/full.err" \
        || fail "$option to a full output: the reason is not said: $(head -n1 "$WORK/full.err")"
    echo "$option to a full output: exit code 1, $(cat "$WORK/full.err")"
done

# A number out of the fields' range is said as such, display or none.
expect points_out_of_range 1 err "^graph-components: the number of points must be from 1 to 20, not 25\$" --points 25
expect distance_out_of_range 1 err "^graph-components: the distance must be from 1 to 100, not 0\$" --distance 0
expect seed_zero 1 err "^graph-components: the seed must be a whole number from 1 to 4294967295, not '0'" --seed 0
expect seed_too_large 1 err "^graph-components: the seed must be a whole number from 1 to 4294967295" --seed 4294967296

# Qt's -platform wins over the environment: with no display anywhere, the offscreen platform still
# runs the program, which stays up until it is ended.
start_program env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" -platform offscreen
sleep 2
program_running || fail "-platform offscreen was not taken: $(tail -n1 "$WORK/program.err")"
stop_program
echo "-platform offscreen: taken over QT_QPA_PLATFORM=xcb"

# Every seed draws its own graph, the same in runs started in different seconds: the first runs
# with a Qt option and its value, the second on a display named only by Qt's -display.
start_xvfb
# SEED FILE ARGUMENTS...: starts the program, presses OK and keeps the two panels in FILE.
panels() {
    local seed=$1 file=$2
    shift 2
    start_window "$@" --seed "$seed"
    click "$WINDOW" "${OK_BUTTON[@]}"
    local crop
    crop=$(panels_region)
    drawn() {
        screenshot "$WORK/screen.png"
        [ "$(count_pixels "$WORK/screen.png" "$crop" 'r == 1 && g == 1 && b == 1')" -ge 12 ]
    }
    wait_until 30 "OK drew nothing with --seed $seed" drawn
    convert "$WORK/screen.png" -crop "$crop" +repage "$file"
    click "$WINDOW" "${CANCEL_BUTTON[@]}"
    wait_exit
    [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after CANCEL"
}
seeds=(1 42 4294967295)
for seed in "${seeds[@]}"; do
    panels "$seed" "$WORK/first-$seed.png" "$program" -style fusion
done
started=$(date +%s)
next_second() { [ "$(date +%s)" -gt "$started" ]; }
wait_until 3 "the clock did not move on" next_second
for seed in "${seeds[@]}"; do
    panels "$seed" "$WORK/second-$seed.png" env -u DISPLAY "$program" -display "$DISPLAY"
    same_image "$WORK/first-$seed.png" "$WORK/second-$seed.png" || fail "--seed $seed drew different graphs in two runs"
done
for a in "${seeds[@]}"; do
    for b in "${seeds[@]}"; do
        [ "$a" = "$b" ] || ! same_image "$WORK/first-$a.png" "$WORK/first-$b.png" || fail "--seed $a and --seed $b drew the same graph"
    done
done
echo "--seed ${seeds[*]}: each the same graph in two runs started in different seconds, on -display too; each its own"
echo "PASS"
