#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The sweep's data as it leaves the program: its progress reaches a terminal on the standard error
# and never the CSV, ends at all the trials on a line of its own, one thread or many; sums past 16
# bits; a user whose processes are limited still gets the CSV; a CSV that cannot be written (a full output, a full file system, a read-only
# mount) is said in one line with the system's reason, with exit code 1 and no file left; the
# plot names its trials, seed and model and marks half-way where the share crosses one half,
# interpolated between the distances around it, and says where it does not.
# The file-system cases need the small file system that small_fs.sh names in GC_SMALL_FS.
#     small_fs.sh sweep_output_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/scratch.sh"
sweep=(env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$program" --sweep)

# With a seed and no terminal it says nothing; with a pseudo-terminal on the standard error (script
# needs an open standard input) the same CSV, and the progress on the terminal.
"${sweep[@]}" 200 --points 10 --seed 5 >"$work/plain.csv" 2>"$work/plain.err" || fail "the sweep failed: $(head -n1 "$work/plain.err")"
[ ! -s "$work/plain.err" ] || fail "the sweep said '$(head -n1 "$work/plain.err")' with no terminal to watch it"
code=0
script -qec "$(printf '%q ' "${sweep[@]}" 200 --points 10 --seed 5) >$(printf '%q' "$work/tty.csv")" "$work/tty.log" \
    </dev/null >/dev/null || code=$?
[ "$code" -eq 0 ] || fail "the sweep on a terminal exited with $code: $(tail -n1 "$work/tty.log")"
cmp -s "$work/plain.csv" "$work/tty.csv" || fail "the CSV differs with a terminal on the standard error: $(cmp "$work/plain.csv" "$work/tty.csv")"
grep -q '10 points: 200 of 200 trials' "$work/tty.log" || fail "no progress reached the terminal: $(tail -c 80 "$work/tty.log")"
echo "a terminal on the standard error: the same CSV, and the progress on the terminal"
# On one thread too, and with a number of trials that its runs of 16 do not divide: each size's
# progress ends at all its trials, on a line of its own, and never counts past them.
script -qec "$(printf '%q ' "${sweep[@]}" 1001 --points 10,20 --seed 5 --threads 1) >/dev/null" "$work/one.log" </dev/null >/dev/null \
    || fail "the sweep on one thread on a terminal failed: $(tail -n1 "$work/one.log")"
for points in 10 20; do
    grep -qa "$points points: 1001 of 1001 trials"$'\r'"\?$" "$work/one.log" \
        || fail "$points points on one thread: the progress does not end '1001 of 1001 trials' and a line's end: $(tr '\r' '|' <"$work/one.log" | tail -c 120)"
done
past=$(tr '\r' '\n' <"$work/one.log" | sed -n 's/^[0-9]* points: \([0-9]*\) of 1001 trials$/\1/p' | awk '$1 > 1001' | head -n1)
[ -z "$past" ] || fail "the progress on one thread counted $past of 1001 trials"
echo "one thread, 1001 trials of 10 and 20 points: each size ends '1001 of 1001 trials' on a line of its own, never past"

# Sums past what 16 bits hold: 50 trials of 1000 points. At distance 100 every graph of so many
# points is one piece, and every mean lies between 1 and the number of points.
"${sweep[@]}" 50 --points 1000 --seed 8 >"$work/large.csv" || fail "the sweep of 1000 points failed"
[ "$(tail -n1 "$work/large.csv" | cut -d, -f1-5)" = "1000,100,1,1,1000" ] \
    || fail "1000 points at distance 100: '$(tail -n1 "$work/large.csv")', not 1000,100,1,1,1000"
outside=$(awk -F, 'NR > 1 && ($4 < 1 || $4 > 1000 || $5 < 1 || $5 > 1000) { print; exit }' "$work/large.csv")
[ -z "$outside" ] || fail "1000 points: a mean outside 1 to 1000: $outside"
echo "50 trials of 1000 points: $(tail -n1 "$work/large.csv") at distance 100, every mean from 1 to 1000"

# The five columns of 1.1.0 keep their order and their numbers for the window's model: their bytes
# hashed as the program wrote them before the three columns after them came.
five=$("${sweep[@]}" 200 --points 1,2,20,100,1000 --seed 42 | cut -d, -f1-5 | sha256sum | cut -d' ' -f1)
[ "$five" = fdfc6b4dfa7cafd7bddcc3e02d039010e82f01feb4cb85a66da132adebe21c29 ] \
    || fail "the first five columns of 200 trials of 1, 2, 20, 100 and 1000 points (seed 42) changed: sha256 $five"
echo "the five columns of 1.1.0: the same bytes as before the three after them"

# CASE WANTED OUTPUT ARGUMENTS...: with its standard output to OUTPUT, exit code 1 and the one
# line WANTED on the standard error, the reason as the C library gives it in English.
refused() {
    local case=$1 wanted=$2 output=$3 code=0
    shift 3
    LC_ALL=C.UTF-8 "${sweep[@]}" 100 --points 5 --seed 1 "$@" >"$output" 2>"$work/refused.err" || code=$?
    [ "$code" -eq 1 ] || fail "$case: exit code $code, not 1: $(head -n1 "$work/refused.err")"
    [ "$(cat "$work/refused.err")" = "$wanted" ] || fail "$case: said '$(head -n2 "$work/refused.err")', not '$wanted'"
    echo "$case: exit code 1, $wanted"
}
refused "a full standard output" "graph-components: cannot write the standard output: No space left on device" /dev/full

disk=${GC_SMALL_FS:-}
if [ -n "$disk" ] && mkdir "$disk/read-only" && mount -t tmpfs -o ro,size=16k tmpfs "$disk/read-only"; then
    refused "a read-only mount" "graph-components: cannot write $disk/read-only/share.csv: Read-only file system" /dev/null \
        --output "$disk/read-only/share.csv"
    [ -z "$(ls -A "$disk/read-only")" ] || fail "a read-only mount: $(ls -A "$disk/read-only") was left"
    cat /dev/zero >"$disk/filler" 2>/dev/null || true
    refused "a full file system" "graph-components: cannot write $disk/share.csv: No space left on device" /dev/null \
        --output "$disk/share.csv"
    [ "$(ls -A "$disk")" = "$(printf 'filler\nread-only')" ] || fail "a full file system: $(ls -A "$disk" | tr '\n' ' ') left"
else
    echo "skipped the full and read-only file systems: no small file system of the test's own, or no mount in it"
fi

# A user whose processes may not pass 12 runs the sweep on the threads the limit lets it start,
# and writes the CSV of one thread. (Root passes any such limit.) The leak check's own thread would
# meet the limit too.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    mkdir -m 755 "$work/bin"
    cp "$program" "$work/bin/graph-components"
    chmod 755 "$work"
    "${sweep[@]}" 400 --points 100 --seed 3 --threads 1 >"$work/one.csv" || fail "the sweep on one thread failed"
    code=0
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 setpriv --reuid=nobody --regid=nogroup --clear-groups \
        bash -c 'ulimit -u 12 && exec env -u DISPLAY -u WAYLAND_DISPLAY "$0" --sweep 400 --points 100 --seed 3 --threads 64' \
        "$work/bin/graph-components" >"$work/limited.csv" 2>"$work/limited.err" || code=$?
    [ "$code" -eq 0 ] || fail "the sweep of a user limited to 12 processes: exit code $code: $(tail -n1 "$work/limited.err")"
    cmp -s "$work/one.csv" "$work/limited.csv" || fail "the sweep of a user limited to 12 processes wrote another CSV than one thread"
    echo "a user limited to 12 processes: the sweep on 64 threads writes the CSV of one thread"
else
    echo "skipped the limit on processes: it needs root and setpriv"
fi

# Seed 6 gives two trials whose shares go 0, then exactly 0.5 from distance 61, then 1 from 76: the
# mark is at 61,0, where a mark at the first share past one half would be at 76.
"${sweep[@]}" 2 --points 5 --seed 6 >"$work/half.csv" || fail "the sweep of two trials failed"
first=$(awk -F, 'NR > 1 && $3 >= 0.5 { print $2, $3; exit }' "$work/half.csv")
[ "$first" = "61 0.5" ] || fail "seed 6 no longer gives a share of exactly 0.5 first at 61, but '$first': choose another seed"
"${sweep[@]}" 2 --points 5 --seed 6 --output "$work/half.pdf" || fail "the plot failed"
said=$(LC_ALL=C.UTF-8 pdftotext -enc UTF-8 "$work/half.pdf" -)
grep -q "половина ≈ 61,0$" <<<"$said" || fail "the plot does not mark half-way at 61,0: $(grep -A1 половина <<<"$said" | tr "\n" " ")"
echo "half-way: marked at 61,0, where the share is exactly 0.5"
# Several sizes: each its own half-way mark, interpolated from the rows the CSV holds.
"${sweep[@]}" 50 --points 10,100,1000 --seed 6 >"$work/sizes.csv" || fail "the sweep of three sizes failed"
"${sweep[@]}" 50 --points 10,100,1000 --seed 6 --output "$work/sizes.pdf" || fail "the plot of three sizes failed"
said=$(LC_ALL=C.UTF-8 pdftotext -enc UTF-8 "$work/sizes.pdf" -)
for points in 10 100 1000; do
    half=$(awk -F, -v n="$points" '$1 == n && $3 >= 0.5 { printf "%.1f", before == "" ? 1 : $2 - 1 + (0.5 - before) / ($3 - before); exit }
                                   $1 == n { before = $3 }' "$work/sizes.csv" | tr . ,)
    grep -q "точек $points: половина ≈ $half$" <<<"$said" || fail "the plot does not mark $points points half-way at $half: $(grep "точек $points:" <<<"$said")"
done
echo "three sizes: each marked half-way where its rows cross one half"
# The title names the trials, the seed and the model; a size whose first row reaches one half is
# said to at 1 or less; one that rose but never to one half, and one that stayed 0, each so.
"${sweep[@]}" 7 --points 1,5 --seed 12345 --torus --norm chebyshev --output "$work/title.pdf" || fail "the plot of 1 and 5 points failed"
said=$(LC_ALL=C.UTF-8 pdftotext -enc UTF-8 "$work/title.pdf" -)
grep -q "^Точек: 1, 5; графов на каждое расстояние: 7; зерно 12345$" <<<"$said" || fail "the plot's title does not name 7 trials and seed 12345: $(head -n1 <<<"$said")"
grep -q "^поле: тор, расстояние между точками: Чебышёва$" <<<"$said" || fail "the plot does not name the torus and Chebyshev's distance: $(sed -n 2p <<<"$said")"
grep -q "^точек 1: половина при 1 или меньше$" <<<"$said" || fail "one point is not said half-way at 1 or less: $(grep 'точек 1:' <<<"$said")"
"${sweep[@]}" 3 --points 2 --seed 63 --output "$work/short.pdf" || fail "the plot of 3 trials of 2 points failed"
grep -q "^точек 2: доля не достигла половины$" <<<"$(LC_ALL=C.UTF-8 pdftotext -enc UTF-8 "$work/short.pdf" -)" \
    || fail "a share of 1/3 at most is not said to fall short of one half"
"${sweep[@]}" 1 --points 2 --seed 63 --output "$work/never.pdf" || fail "the plot of 1 trial of 2 points failed"
grep -q "^точек 2: ни разу не связен$" <<<"$(LC_ALL=C.UTF-8 pdftotext -enc UTF-8 "$work/never.pdf" -)" \
    || fail "a pair more than 100 apart is not said never to join"
echo "the title names 7 trials, seed 12345 and the model; 1 point half-way at 1 or less; 1/3 short of one half; 0 never joined"
echo "PASS"
