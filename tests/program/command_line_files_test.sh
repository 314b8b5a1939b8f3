#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The command line's files as the shell treats them. Names: what is not a regular file (a FIFO with
# a reader, a null and a full device, the standard output through a link as /dev/stdout is one, or
# as /dev/fd/1, appended to or piped) is written into, never replaced, but a regular file named by its path is replaced whole
# even where it is the standard output too; hidden names take the default format; a name is its
# bytes (one that is not UTF-8, one of 255 bytes); links as the kernel follows them (one that points
# nowhere, absolute and relative targets, a loop, lnk/.. onto another file system); protection and
# groups as the shell's > has them, and a folder that takes no temporary file said as such. Limits:
# a file-size limit and a signal during the final write are ordinary failures, said in one line,
# with nothing left behind; a signal the program ignores stays ignored.
# Device nodes and the second file system live in the mount namespace that small_fs.sh makes,
# never in the machine's /dev; the standard output is named through links of the test's own to
# /proc/self/fd, never through the machine's /dev/stdout, which a writer that took a link for a
# regular file would replace for every program of the machine.
#     small_fs.sh command_line_files_test.sh PROGRAM FSYNC_FAILS
set -euo pipefail
program=$1 fsync_fails=$2
source "$(dirname "${BASH_SOURCE[0]}")/../harness/scratch.sh"
reader=
trap '[ -z "$reader" ] || kill "$reader" 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 755 "$work"
# The reasons as the C library gives them in English.
run() { env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 timeout 30 "$program" --seed 7 --points 12 "$@"; }
# NAME ARGUMENTS...: a run that must succeed and say nothing.
ok() {
    local name=$1 code=0
    shift
    run "$@" 2>"$work/err" || code=$?
    [ "$code" -eq 0 ] && [ ! -s "$work/err" ] || fail "$name: exit code $code, '$(head -n1 "$work/err")'"
}
# NAME WANTED ARGUMENTS...: exit code 1 and the one line WANTED.
refused() {
    local name=$1 wanted=$2 code=0
    shift 2
    run "$@" >/dev/null 2>"$work/err" || code=$?
    [ "$code" -eq 1 ] && [ "$(cat "$work/err")" = "$wanted" ] || fail "$name: exit code $code, '$(head -n2 "$work/err")', not '$wanted'"
    echo "$name: exit code 1, $wanted"
}
no_parts() { [ -z "$(find "$1" -maxdepth 1 -name '.graph-components-*')" ] || fail "$2: a temporary file was left"; }

run --output "$work/drawing.png"
run --output "$work/graph.csv"
png_size=$(stat -c %s "$work/drawing.png")

# The standard output: appended to through a link to it, as /dev/stdout is, piped, and named "-".
[ -L /dev/stdout ] || fail "the machine's /dev/stdout is not a link: something replaced it (put it back: ln -sf /proc/self/fd/1 /dev/stdout)"
ln -s /proc/self/fd/1 "$work/stdout"
ln -s /proc/self/fd "$work/fd"
echo "the log's first line" >"$work/log"
ok ">> through a link to the standard output" --output "$work/stdout" >>"$work/log"
[ -L "$work/stdout" ] || fail "the link to the standard output was replaced by a file"
[ "$(head -n1 "$work/log")" = "the log's first line" ] || fail ">> through a link to the standard output: the log lost its first line"
tail -c +22 "$work/log" | cmp -s - "$work/drawing.png" || fail ">> through a link to the standard output: the drawing was not appended"
echo ">> through a link to the standard output: appended after the log's line"
[ "$(run --output "$work/stdout" 2>/dev/null | wc -c)" -eq "$png_size" ] || fail "a pipe through a link to the standard output did not get the drawing"
echo "| through a link to the standard output: the drawing's $png_size bytes"
ok "- as CSV" --output - --format csv >"$work/dash.csv"
cmp -s "$work/dash.csv" "$work/graph.csv" || fail "--output - --format csv did not write the CSV"
echo "--output - --format csv: the CSV"
echo "the log's first line" >"$work/fd.log"
ok ">> through fd/1" --output "$work/fd/1" --format csv >>"$work/fd.log"
[ "$(head -n1 "$work/fd.log")" = "the log's first line" ] && tail -n +2 "$work/fd.log" | cmp -s - "$work/graph.csv" \
    || fail ">> through fd/1: the CSV was not appended after the log's line"
echo ">> through fd/1, as /dev/fd/1: appended after the log's line"
[ -L /dev/stdout ] || fail "the machine's /dev/stdout is no longer a link"
# A regular file named by its own path is replaced whole, even where it is the standard output too.
head -c 20000 /dev/zero | tr '\0' x >"$work/same.csv"
ok "a file that is the standard output too" --output "$work/same.csv" 1<>"$work/same.csv"
cmp -s "$work/same.csv" "$work/graph.csv" || fail "a file that is the standard output too kept the old file's tail: $(stat -c %s "$work/same.csv") bytes"
no_parts "$work" "a file that is the standard output too"
echo "a file named by its path that is the standard output too: replaced whole"

# Hidden names have no extension: they take the default format, a drawing's PNG, a sweep's CSV.
mkdir "$work/dir"
ok "a hidden name" --output "$work/.drawing"
[ "$(head -c 4 "$work/.drawing" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "--output .drawing is not a PNG"
env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$program" --sweep 5 --points 5 --seed 1 --output "$work/dir/.plot" \
    || fail "the sweep to dir/.plot failed"
[ "$(head -n1 "$work/dir/.plot" | cut -d, -f1-5)" = "points,distance,connected_share,mean_components,mean_largest" ] || fail "--sweep to dir/.plot is not the CSV"
echo "hidden names: .drawing a PNG, dir/.plot the sweep's CSV"

# A FIFO with a reader gets the bytes and stays a FIFO.
mkfifo "$work/fifo.csv"
cat "$work/fifo.csv" >"$work/read.csv" &
reader=$!
ok "a FIFO" --output "$work/fifo.csv"
wait "$reader"
reader=
cmp -s "$work/read.csv" "$work/graph.csv" && [ -p "$work/fifo.csv" ] || fail "a FIFO: the reader did not get the CSV, or it is no FIFO now"
echo "a FIFO with a reader: it read the CSV, and the FIFO is one still"

# Names as bytes: one that is not UTF-8, and one of 255 bytes, the longest a name may be.
ok "a name that is not UTF-8" --output "$work/"$'\xe9'".csv"
[ -f "$work/"$'\xe9'".csv" ] && [ -z "$(find "$work" -name $'*\xef\xbf\xbd*')" ] || fail "the name that is not UTF-8 was not written as given"
long=$(printf 'n%.0s' $(seq 251)).csv
ok "a name of 255 bytes" --output "$work/$long"
cmp -s "$work/$long" "$work/graph.csv" || fail "a name of 255 bytes was not written"
echo "names: \\xe9.csv written byte for byte, and a name of 255 bytes"

# Links: one that points nowhere makes the file it names; a loop fails with the kernel's reason.
ln -s made.csv "$work/dangling.csv"
ok "a dangling link" --output "$work/dangling.csv"
[ -L "$work/dangling.csv" ] && cmp -s "$work/made.csv" "$work/graph.csv" || fail "a dangling link did not make the file it names"
echo "a dangling link: made the file it names, and is a link still"
# An absolute target, and a relative one into another folder: the file it names is replaced, the
# link stays.
mkdir "$work/targets"
for link in absolute relative; do
    echo old >"$work/targets/$link.csv"
done
ln -s "$work/targets/absolute.csv" "$work/absolute.csv"
ln -s ../targets/relative.csv "$work/dir/relative.csv"
ok "a link with an absolute target" --output "$work/absolute.csv"
ok "a relative link into another folder" --output "$work/dir/relative.csv"
for link in "$work/absolute.csv" "$work/dir/relative.csv"; do
    [ -L "$link" ] && cmp -s "$link" "$work/graph.csv" || fail "$link: not followed, or no link now"
done
no_parts "$work/targets" "links"
echo "a link with an absolute target, and a relative one into another folder: followed, links still"
ln -s loop-b "$work/loop-a"
ln -s loop-a "$work/loop-b"
refused "a link loop" "graph-components: cannot write $work/loop-a: Too many levels of symbolic links" --output "$work/loop-a"
no_parts "$work" "a link loop"

# Protection as the shell's > has it: root may write a file of mode 0444, anyone else may not; the
# owner of a replaced file stays.
echo old >"$work/read-only.csv"
chmod 444 "$work/read-only.csv"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    # A copy the other user can reach, wherever the build lies (a checkout in a folder of mode 0700).
    mkdir -m 755 "$work/bin"
    cp "$program" "$work/bin/graph-components"
    code=0
    setpriv --reuid=nobody --regid=nogroup --clear-groups env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 \
        "$work/bin/graph-components" --seed 7 --output "$work/read-only.csv" 2>"$work/err" || code=$?
    [ "$code" -eq 1 ] && [ "$(cat "$work/err")" = "graph-components: cannot write $work/read-only.csv: Permission denied" ] \
        || fail "another user's 0444 file: exit code $code, '$(head -n1 "$work/err")'"
    [ "$(cat "$work/read-only.csv")" = old ] || fail "another user's 0444 file changed"
    echo "a 0444 file, as another user: refused, $(cat "$work/err")"
    ok "a 0444 file, as root" --output "$work/read-only.csv"
    [ "$(stat -c %a "$work/read-only.csv")" = 444 ] && cmp -s "$work/read-only.csv" "$work/graph.csv" || fail "root did not write the 0444 file, keeping its mode"
    echo "a 0444 file, as root: written, mode 444 kept"
    chown nobody:nogroup "$work/graph.csv"
    ok "another user's file, as root" --output "$work/graph.csv"
    [ "$(stat -c %U:%G "$work/graph.csv")" = nobody:nogroup ] || fail "root replacing nobody's file made it $(stat -c %U:%G "$work/graph.csv")"
    echo "nobody's file, replaced by root: still nobody's"
    # As a user in a folder they may write: root's file of a group of the user's that is not their
    # primary one (4242, named by number alone), which the group may write, is replaced by a file
    # of the user's that keeps that group.
    mkdir -m 777 "$work/shared"
    echo old >"$work/shared/group.csv"
    chown root:4242 "$work/shared/group.csv"
    chmod 664 "$work/shared/group.csv"
    code=0
    setpriv --reuid=nobody --regid=nogroup --groups=4242 env -u DISPLAY -u WAYLAND_DISPLAY \
        "$work/bin/graph-components" --seed 7 --points 12 --output "$work/shared/group.csv" 2>"$work/err" || code=$?
    [ "$code" -eq 0 ] || fail "a file of a group of the user's: exit code $code, '$(head -n1 "$work/err")'"
    [ "$(stat -c %u:%g:%a "$work/shared/group.csv")" = "$(id -u nobody):4242:664" ] \
        || fail "a file of a group of the user's, replaced: $(stat -c %u:%g:%a "$work/shared/group.csv"), not $(id -u nobody):4242:664"
    cmp -s "$work/shared/group.csv" "$work/graph.csv" || fail "a file of a group of the user's was not replaced"
    echo "a file of a group of the user's not their primary one: replaced, its group kept"
    # A file of the user's own in a folder of root's: the shell's > may write it, a whole replace
    # may not, and the line says why and what writes it in place.
    mkdir -m 755 "$work/roots"
    echo old >"$work/roots/mine.csv"
    chown nobody:nogroup "$work/roots/mine.csv"
    as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 "$@"; }
    code=0
    as_nobody "$work/bin/graph-components" --seed 7 --points 12 --output "$work/roots/mine.csv" 2>"$work/err" || code=$?
    wanted="graph-components: cannot write $work/roots/mine.csv: its folder cannot take the temporary file that replacing it whole needs (Permission denied); with --output - --format csv > $work/roots/mine.csv the same options write into it in place"
    [ "$code" -eq 1 ] && [ "$(cat "$work/err")" = "$wanted" ] || fail "a file of one's own in a folder of root's: exit code $code, '$(head -n2 "$work/err")'"
    [ "$(cat "$work/roots/mine.csv")" = old ] || fail "a file of one's own in a folder of root's changed"
    echo "a file of one's own in a folder of root's: refused, $(cat "$work/err")"
    as_nobody bash -c 'exec "$0" --seed 7 --points 12 --output - --format csv >"$1"' "$work/bin/graph-components" "$work/roots/mine.csv" \
        || fail "--output - --format csv > mine.csv did not write the file"
    cmp -s "$work/roots/mine.csv" "$work/graph.csv" || fail "--output - --format csv > mine.csv did not write the graph's data"
    echo "--output - --format csv > mine.csv: written in place"
else
    echo "skipped the cases of protection and owners: they need root and setpriv"
fi

# Limits: a file-size limit, and SIGTERM and Ctrl+C during the final write (raised from fsync by
# the preloaded library), leave no temporary file and the old file as it was.
echo old >"$work/limited.png"
code=0
(ulimit -f 4 && run --output "$work/limited.png" 2>"$work/err") || code=$?
[ "$code" -eq 1 ] && [ "$(cat "$work/err")" = "graph-components: cannot write $work/limited.png: File too large" ] \
    || fail "a file-size limit: exit code $code, '$(head -n1 "$work/err")'"
[ "$(cat "$work/limited.png")" = old ] || fail "a file-size limit changed the old file"
no_parts "$work" "a file-size limit"
echo "a file-size limit: $(cat "$work/err"), the old file kept"
for signal in TERM INT; do
    code=0
    FSYNC_RAISES=$(kill -l "$signal") LD_PRELOAD=$fsync_fails ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
        run --output "$work/limited.png" 2>/dev/null || code=$?
    [ "$code" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal during the final write: exit code $code"
    [ "$(cat "$work/limited.png")" = old ] || fail "SIG$signal during the final write changed the old file"
    no_parts "$work" "SIG$signal during the final write"
    echo "SIG$signal during the final write: the program ended by it, no temporary file, the old file kept"
done
# A signal the program ignores, as SIGHUP under nohup, stays ignored through the final write.
code=0
FSYNC_RAISES=$(kill -l HUP) LD_PRELOAD=$fsync_fails ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 nohup "$program" --seed 7 --points 12 --output "$work/limited.png" </dev/null 2>"$work/err" \
    || code=$?
[ "$code" -eq 0 ] || fail "SIGHUP ignored, during the final write: exit code $code, '$(head -n1 "$work/err")'"
cmp -s "$work/limited.png" "$work/drawing.png" || fail "SIGHUP ignored, during the final write: the drawing was not saved"
no_parts "$work" "SIGHUP ignored during the final write"
echo "SIGHUP ignored, during the final write: the save went on"

# Devices and another file system, in this test's own mount namespace.
disk=${GC_SMALL_FS:-}
if [ -n "$disk" ] && mknod "$disk/null" c 1 3 2>/dev/null && mknod "$disk/full" c 1 7; then
    ok "a null device" --output "$disk/null"
    [ -c "$disk/null" ] || fail "the null device is no device now"
    refused "a full device" "graph-components: cannot write $disk/full: No space left on device" --output "$disk/full"
    [ -c "$disk/full" ] || fail "the full device is no device now"
    echo "a null device: written into, a device still"
    mkdir "$disk/elsewhere"
    ln -s "$disk/elsewhere" "$work/lnk"
    ok "lnk/.. onto another file system" --output "$work/lnk/../across.csv"
    cmp -s "$disk/across.csv" "$work/dash.csv" || fail "lnk/../across.csv was not written where the kernel resolves it"
    echo "lnk/../across.csv: written beside what lnk points to, on the other file system"
else
    echo "skipped the devices and the second file system: no mount namespace of the test's own, or no device nodes in it"
fi
echo "PASS"
