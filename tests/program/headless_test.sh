#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# A drawing without a display: --output writes, with DISPLAY and WAYLAND_DISPLAY unset and at any
# QT_SCALE_FACTOR, the PNG that the window saves after OK at scale 1 for the same seed, points and
# distance (there given by --points and --distance, which preset the fields); a .pdf name gives a
# PDF; numbers outside the fields' ranges and an unwritable file give the usual complaint, exit
# code 1 and no file. A run that writes its file says nothing, in whatever locale the caller runs.
# A file replaced keeps its mode, a new one follows the umask, and a flush that fails (with
# FSYNC_FAILS, a library that makes it fail, preloaded) fails the run and leaves the old file.
#     headless_test.sh PROGRAM FSYNC_FAILS
set -euo pipefail
program=$1 fsync_fails=$2
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
# Without a runtime folder too, as under cron or ssh without a login session, where Qt would say so.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_SCALE_FACTOR=2 timeout 30 "$program" "$@"; }
# WHAT ARGUMENTS...: a headless run that must succeed and say nothing on the standard error.
quietly() {
    local what=$1 code=0
    shift
    headless "$@" 2>"$WORK/quiet.err" || code=$?
    [ "$code" -eq 0 ] || fail "$what: exit code $code: $(head -n1 "$WORK/quiet.err")"
    [ ! -s "$WORK/quiet.err" ] || fail "$what: succeeded but said '$(head -n1 "$WORK/quiet.err")'"
}

start_xvfb
for row in "42 20 30" "7 5 25" "1 1 1" "4294967295 12 60"; do
    read -r seed points distance <<<"$row"
    quietly "--output of seed $seed" --seed "$seed" --points "$points" --distance "$distance" --output "$WORK/headless.png"
    # The window, its fields preset, OK, Ctrl+S, and Return on the name the dialog offers.
    start_window_at_home "$program" --seed "$seed" --points "$points" --distance "$distance"
    xdotool windowfocus --sync "$WINDOW" key Return
    xdotool key ctrl+s
    wait_dialog "$WINDOW"
    xdotool windowfocus --sync "$DIALOG" key Return
    saved="$WORK/home/граф-точек-$points-расстояние-$distance.png"
    written() { [ -s "$saved" ]; }
    wait_until 30 "the window saved no $(basename "$saved")" written
    stop_program
    sleep 0.2
    same_image "$WORK/headless.png" "$saved" || fail "seed $seed, $points points at $distance: the headless PNG differs from the window's"
    echo "seed $seed, $points points at $distance: the headless PNG is the window's saved PNG"
    rm -f "$saved"
done

# A desktop's theme and font resolution leave the file as it is without them.
QT_QPA_PLATFORMTHEME=gtk3 QT_FONT_DPI=200 quietly "--output under a desktop's choices" --seed 42 --points 20 --distance 30 \
    --output "$WORK/desktop.png"
quietly "--output" --seed 42 --points 20 --distance 30 --output "$WORK/plain.png"
same_image "$WORK/desktop.png" "$WORK/plain.png" || fail "a platform theme and QT_FONT_DPI changed the headless PNG"
echo "a platform theme and QT_FONT_DPI=200: the same PNG as without"

# Every PNG carries its numbers, the seed the build used too where none was given; they replay it.
quietly "--output without a seed" --points 12 --distance 40 --output "$WORK/unseeded.png"
read -r points distance seed <<<"$(identify -format '%[points] %[distance] %[seed]' "$WORK/unseeded.png")"
[ "$points $distance" = "12 40" ] && [ -n "$seed" ] || fail "the PNG does not carry its points, distance and seed: '$points $distance $seed'"
quietly "the replay" --points "$points" --distance "$distance" --seed "$seed" --output "$WORK/replayed.png"
same_image "$WORK/unseeded.png" "$WORK/replayed.png" || fail "the numbers the PNG carries do not replay it"
echo "the PNG carries points $points, distance $distance, seed $seed, and they replay it"

quietly "--output to a PDF" --points 20 --distance 30 --seed 42 --output "$WORK/drawing.PDF"
[ "$(head -c 5 "$WORK/drawing.PDF")" = "%PDF-" ] || fail "a .PDF name did not give a PDF"

# The graph's data: CSV with a header and a row per point, GraphML as networkx reads it, both of
# the graph the PNG above shows.
quietly "--output to CSV" --points 20 --distance 30 --seed 42 --output "$WORK/graph.CSV"
[ "$(head -n1 "$WORK/graph.CSV")" = "point,x,y,component,size" ] && [ "$(wc -l <"$WORK/graph.CSV")" -eq 21 ] \
    || fail "the CSV has not a header and 20 rows"
quietly "--output to GraphML" --points 20 --distance 30 --seed 4294967295 --output "$WORK/graph.graphml"
for name in graph.GRAPHML graph.GraphML; do
    quietly "--output to $name" --points 20 --distance 30 --seed 4294967295 --output "$WORK/$name"
    cmp -s "$WORK/$name" "$WORK/graph.graphml" || fail "--output to $name did not write the GraphML"
done
quietly "--output to CSV" --points 20 --distance 30 --seed 4294967295 --output "$WORK/graph.CSV"
read_back=$(/usr/bin/python3 -c '
import sys, networkx
g = networkx.read_graphml(sys.argv[1])
rows = [line.strip().split(",") for line in open(sys.argv[2]).readlines()[1:]]
same = all(g.nodes["n" + r[0]]["x"] == int(r[1]) and g.nodes["n" + r[0]]["y"] == int(r[2])
           and g.nodes["n" + r[0]]["component"] == int(r[3]) for r in rows)
print(len(g), networkx.number_connected_components(g), not g.is_directed(), same,
      g.graph.get("points"), g.graph.get("distance"), g.graph.get("seed"))
' "$WORK/graph.graphml" "$WORK/graph.CSV") || fail "networkx could not read the GraphML"
components=$(cut -d, -f4 "$WORK/graph.CSV" | tail -n +2 | sort -u | wc -l)
wanted="20 $components True True 20 30 4294967295"
[ "$read_back" = "$wanted" ] \
    || fail "networkx read '$read_back' (nodes, components, undirected, as the CSV, points, distance, seed), not '$wanted'"
echo "the graph's data: CSV of 20 rows; networkx reads the GraphML as the same graph, $components components, and what made it"

# NAME PATTERN ARGUMENTS...: exit code 1, the complaint's first line, and no file written.
refused() {
    local name=$1 pattern=$2
    shift 2
    local code=0
    headless "$@" --output "$WORK/$name.png" 2>"$WORK/$name.err" || code=$?
    [ "$code" -eq 1 ] || fail "$name: exit code $code, not 1"
    grep -q -- "$pattern" "$WORK/$name.err" || fail "$name: no '$pattern': $(head -n1 "$WORK/$name.err")"
    [ ! -e "$WORK/$name.png" ] || fail "$name: a file was written"
    echo "$name: $(head -n1 "$WORK/$name.err")"
}
refused no_points "^graph-components: the number of points must be from 1 to 1000, not 0$" --points 0
refused too_many_points "^graph-components: the number of points must be from 1 to 1000, not 1001$" --points 1001
refused lab_of_the_sweep "^graph-components: --lab does not go with --sweep, whose plot the laboratory's page of the sweep draws too$" --sweep 5 --points 5 --lab
refused scaled_table "^graph-components: --scaled goes with the sweep's plot, a .png or .pdf FILE$" --sweep 5 --points 5 --scaled --format csv
refused eleven_sizes "^graph-components: a plot keeps at most 10 sizes apart, not 11; the CSV table takes any number$" --sweep 5 --points 1,2,3,4,5,6,7,8,9,10,11
refused unknown_norm "^graph-components: the norm must be euclid, manhattan or chebyshev, not 'taxi'$" --norm taxi
# More points than the window's, the torus or another distance: the laboratory's drawing, its
# square of 800 pixels and a band below, carrying what makes it again.
quietly "21 points, drawn by the laboratory" --points 21 --distance 30 --seed 5 --output "$WORK/lab21.png"
[ "$(identify -format '%wx%h %[points] %[distance] %[seed] %[boundary] %[norm]' "$WORK/lab21.png")" = "800x910 21 30 5 square euclid" ] \
    || fail "21 points did not give the laboratory's drawing: $(identify -format '%wx%h %[points] %[boundary]' "$WORK/lab21.png")"
quietly "the torus, drawn by the laboratory" --torus --norm chebyshev --points 12 --seed 5 --output "$WORK/torus.png"
[ "$(identify -format '%[points] %[distance] %[boundary] %[norm]' "$WORK/torus.png")" = "12 10 torus chebyshev" ] \
    || fail "the torus's drawing does not carry its model"
echo "more than 20 points, the torus and another norm: the laboratory's drawing, 800 x 910, with what made it"
refused no_distance "^graph-components: the distance must be from 1 to 100, not 0$" --distance 0
refused too_far "^graph-components: the distance must be from 1 to 100, not 101$" --distance 101
refused platform_option "^graph-components: -platform does not go with --output, which opens no window$" -platform xcb
# The sweep: CSV on the standard output, a header and a row per distance; without a seed it says the
# clock's on one line of the standard error, and the same seed gives the same table; a plot.
headless --sweep 50 --points 10 >"$WORK/sweep.csv" 2>"$WORK/sweep.err" || fail "--sweep failed"
[ "$(head -n1 "$WORK/sweep.csv")" = "points,distance,connected_share,mean_components,mean_largest,connected_low,connected_high,expected_isolated" ] \
    && [ "$(wc -l <"$WORK/sweep.csv")" -eq 101 ] \
    || fail "the sweep's CSV has not a header and 100 rows"
seed=$(sed -n 's/^graph-components: sweep seed \([0-9]*\)$/\1/p' "$WORK/sweep.err")
[ -n "$seed" ] && [ "$(wc -l <"$WORK/sweep.err")" -eq 1 ] || fail "the sweep did not say its seed alone: $(head -n2 "$WORK/sweep.err")"
quietly "--sweep to a CSV file" --sweep 50 --points 10 --seed "$seed" --output "$WORK/again.csv"
cmp -s "$WORK/sweep.csv" "$WORK/again.csv" || fail "the seed the sweep said does not give its table again"
quietly "--sweep to a plot" --sweep 20 --points 10 --seed 1 --output "$WORK/share.png"
[ "$(identify -format '%wx%h' "$WORK/share.png")" = 1000x600 ] || fail "the plot is not 1000 x 600"
# A plot of several sizes carries what makes it again, as a drawing does; ten sizes, the most, on
# the torus with the sum of the offsets and the scaled axis.
quietly "--sweep of three sizes to a plot" --sweep 20 --points 10,100,1000 --seed 9 --output "$WORK/sizes.png"
[ "$(identify -format '%[points] %[trials] %[seed] %[boundary] %[norm] %[scaled]' "$WORK/sizes.png")" = "10,100,1000 20 9 square euclid no" ] \
    || fail "the plot does not carry its points, trials and seed: '$(identify -format '%[points] %[trials] %[seed]' "$WORK/sizes.png")'"
quietly "--sweep of ten sizes on the torus, scaled" --sweep 5 --points 1,2,3,4,5,6,7,8,9,10 --seed 9 --torus --norm manhattan --scaled \
    --output "$WORK/ten.png"
[ "$(identify -format '%[points] %[boundary] %[norm] %[scaled]' "$WORK/ten.png")" = "1,2,3,4,5,6,7,8,9,10 torus manhattan yes" ] \
    || fail "the plot of ten sizes does not carry its model: '$(identify -format '%[points] %[boundary] %[norm] %[scaled]' "$WORK/ten.png")'"
# On the neighbours' axis it differs from the distance's, and says so.
quietly "--sweep of three sizes against the neighbours" --sweep 20 --points 10,100,1000 --seed 9 --neighbours --output "$WORK/neighbours.png"
[ "$(identify -format '%[scaled] %[neighbours]' "$WORK/neighbours.png")" = "no yes" ] \
    || fail "the neighbours' plot does not say its axis: '$(identify -format '%[scaled] %[neighbours]' "$WORK/neighbours.png")'"
! same_image "$WORK/sizes.png" "$WORK/neighbours.png" || fail "the neighbours' plot is the distance's"
echo "the sweep: 100 rows, its seed $seed said and replayed, a 1000 x 600 plot; ten sizes on the torus, scaled; against the neighbours"
refused sweep_of_none "^graph-components: the number of trials must be a whole number from 1 to 100000, not '0'$" --sweep 0 --points 5
refused sweep_too_long "^graph-components: the number of trials must be a whole number from 1 to 100000, not '100001'$" --sweep 100001 --points 5
refused sweep_with_distance "^graph-components: --distance does not go with --sweep" --sweep 10 --points 5 --distance 3
refused sweep_without_points "^graph-components: --sweep needs --points N$" --sweep 10
refused sweep_of_too_many "^graph-components: the number of points must be from 1 to 1000, not 1001$" --sweep 10 --points 1001
refused sweep_of_too_many_in_a_list "^graph-components: the number of points must be from 1 to 1000, not 1001$" --sweep 10 --points 5,1001
refused sweep_seed_past_the_top "^graph-components: the seed of 10 trials must be at most 4294967286, not 4294967290$" --sweep 10 --points 5 --seed 4294967290
refused list_without_sweep "^graph-components: a list of points goes with --sweep only$" --points 5,6
refused size_twice "^graph-components: --points names 10 twice$" --sweep 10 --points 10,20,10
refused size_twice_in_a_row "^graph-components: --points names 10 twice$" --sweep 10 --points 10,10
refused live_with_output "^graph-components: --live goes with the window, not with --output$" --live
refused live_with_sweep "^graph-components: --live goes with the window, not with --sweep$" --live --sweep 10 --points 5
refused threads_without_sweep "^graph-components: --threads goes with --sweep$" --threads 2
# The seed at its bound: trial t is seeded with seed + t, which must not pass 4294967295.
quietly "one trial from the last seed" --sweep 1 --points 5 --seed 4294967295 --output "$WORK/last.csv"
quietly "ten trials from the last seed they may start from" --sweep 10 --points 5 --seed 4294967286 --output "$WORK/last.csv"
refused sweep_seed_one_past_the_top "^graph-components: the seed of 10 trials must be at most 4294967286, not 4294967287$" --sweep 10 --points 5 --seed 4294967287
echo "the seed at its bound: one trial from 4294967295 and ten from 4294967286 run, ten from 4294967287 are refused"

# The graph's data without --distance is of the field's first value, 25: its points and edges
# those of the same numbers with --distance 25, which the drawing without it carries too.
quietly "the graph's data without a distance" --points 12 --seed 5 --output "$WORK/unspaced.graphml"
quietly "the graph's data at distance 25" --points 12 --distance 25 --seed 5 --output "$WORK/spaced.graphml"
cmp -s "$WORK/unspaced.graphml" "$WORK/spaced.graphml" || fail "the graph's data without --distance is not that of distance 25"
grep -q '<data key="distance">25</data>' "$WORK/unspaced.graphml" && [ "$(grep -c '<edge ' "$WORK/unspaced.graphml")" -gt 0 ] \
    || fail "the graph's data without --distance does not carry distance 25 and its edges"
quietly "the drawing without a distance" --points 12 --seed 5 --output "$WORK/unspaced.png"
[ "$(identify -format '%[distance]' "$WORK/unspaced.png")" = 25 ] || fail "the drawing without --distance is not of distance 25"
echo "the graph's data without --distance: distance 25, $(grep -c '<edge ' "$WORK/unspaced.graphml") edges, as with --distance 25"

# Modes: a replaced file keeps its own, a new one gets what the umask leaves.
mode() { stat -c %a "$1"; }
for row in "600 022 600" "755 022 755" "- 027 640" "- 002 664" "- 000 666"; do
    read -r old mask wanted <<<"$row"
    rm -f "$WORK/mode.png"
    [ "$old" = - ] || { echo old >"$WORK/mode.png" && chmod "$old" "$WORK/mode.png"; }
    (umask "$mask" && quietly "--output over mode $old" --points 5 --seed 3 --output "$WORK/mode.png")
    [ "$(mode "$WORK/mode.png")" = "$wanted" ] || fail "--output over mode $old under umask $mask: mode $(mode "$WORK/mode.png"), not $wanted"
done
echo "modes: a replaced file keeps 600 and 755, a new one under umask 027, 002 and 000 is 640, 664 and 666"

# A name whose extension is another format's is refused, naming those written.
code=0
headless --output "$WORK/drawing.svg" 2>"$WORK/svg.err" || code=$?
[ "$code" -eq 1 ] && [ "$(head -n1 "$WORK/svg.err")" = "graph-components: --output writes a .png, .pdf, .csv or .graphml file, not '$WORK/drawing.svg'" ] \
    && [ ! -e "$WORK/drawing.svg" ] || fail "--output drawing.svg: exit code $code, '$(head -n1 "$WORK/svg.err")'"
echo "--output drawing.svg: refused, $(head -n1 "$WORK/svg.err")"

code=0
# The system's reason as the C library gives it in English.
LC_ALL=C.UTF-8 headless --points 5 --output "$WORK/no-folder/x.png" 2>"$WORK/unwritable.err" || code=$?
[ "$code" -eq 1 ] && grep -q "^graph-components: cannot write $WORK/no-folder/x.png: No such file or directory$" "$WORK/unwritable.err" \
    || fail "an unwritable file: exit code $code, $(head -n1 "$WORK/unwritable.err")"

# A flush that fails: the reason, exit code 1, and the old file as it was.
echo "the old drawing" >"$WORK/kept.png"
code=0
LC_ALL=C.UTF-8 LD_PRELOAD=$fsync_fails ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
    headless --points 5 --output "$WORK/kept.png" 2>"$WORK/fsync.err" || code=$?
[ "$code" -eq 1 ] && [ "$(cat "$WORK/fsync.err")" = "graph-components: cannot write $WORK/kept.png: Input/output error" ] \
    || fail "a flush that fails: exit code $code, $(head -n1 "$WORK/fsync.err")"
[ "$(cat "$WORK/kept.png")" = "the old drawing" ] || fail "a flush that fails changed the old file"
[ -z "$(find "$WORK" -maxdepth 1 -name '.kept.png*')" ] || fail "a flush that fails left its temporary file"
echo "a flush that fails: $(cat "$WORK/fsync.err"), exit code 1, the old file kept"
echo "PASS"
