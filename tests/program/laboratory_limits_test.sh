#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Graph Components developers
# SPDX-License-Identifier: MIT

# The laboratory's sweep under the system's limits, as a user other than root meets them: with at
# most 16 processes for the user, and with 200,000 KiB of address space. Each run opens --lab,
# shows the sweep's page (Ctrl+3) and starts a sweep of 1,000 points and 4,000 trials from the keyboard; the window
# goes on answering through it, the sweep ends whole, Ctrl+S saves its plot, the one --sweep
# writes for the same numbers, and Ctrl+W and CANCEL then close the program with exit code 0. The
# first run waits 32 s before it starts the sweep, so that Qt's pooled threads, which end after
# 30 s idle, must be started again while the sweep runs: where the sweep has taken their room, the
# window waits for them for good. RUNS sets the further runs of each limit (1 unless given). The
# program runs as a user of its own, so that the limit on processes, which counts every process of
# the user, meets no other program's.
#     laboratory_limits_test.sh PROGRAM
set -euo pipefail
program=$1
runs=${RUNS:-1}
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
    echo "skipped: the limits are tried as a user of the test's own, which needs root and setpriv"
    exit 77
fi
# A user id that no process has: a free one among many, taken at random.
user=
for try in $(seq 20); do
    candidate=$((200000 + RANDOM * 32768 + RANDOM))
    if ! pgrep -U "$candidate" >/dev/null && ! getent passwd "$candidate" >/dev/null; then
        user=$candidate
        break
    fi
done
[ -n "$user" ] || fail "found no free user id"
chmod 755 "$WORK"
mkdir -p "$WORK/home"

start_xvfb 1366x768x24
# LIMIT... ARGUMENTS: the program as the test's user, its home WORK/home, under the shell's ulimit
# options LIMIT (such as -u 16).
start_limited() {
    local limits=$1
    shift
    rm -rf "$WORK/home" && mkdir -p "$WORK/home" && chown "$user" "$WORK/home" && chmod 700 "$WORK/home"
    start_program setpriv --reuid="$user" --regid="$user" --clear-groups \
        env HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/home" bash -c "ulimit $limits && exec \"\$0\" \"\$@\"" "$program" "$@"
}
page_says() {
    program_ended_before "the sweep's end under ulimit $LIMITS (its errors: $(head -c 300 "$WORK/program.err" | tr '\n' ' '))"
    [ -s "$WORK/home/перебор-точек-1000-зерно-7.png" ]
}

# LIMIT TRIALS [IDLE]: one run, IDLE seconds (none unless given) before the sweep.
one_run() {
    local limits=$1 trials=$2 idle=${3:-0}
    LIMITS=$limits
    start_limited "$limits" --lab --points 300 --distance 7 --seed 3
    wait_until 30 "under ulimit $limits, --lab showed no laboratory" laboratory_found
    sleep 0.5
    sleep "$idle"
    xdotool windowfocus --sync "$LAB" key ctrl+3
    sleep 0.3
    xdotool windowfocus --sync "$LAB" key ctrl+a type 1000
    xdotool key Tab ctrl+a type "$trials"
    xdotool key Tab ctrl+a type 7
    xdotool key Return
    # Saved once it has ended: Ctrl+S while it runs would save the rows so far, so the page's end is
    # waited for by saving again, every 4 s (a sweep of one thread takes about 0.3 s on an idle
    # machine), until the file holds every trial.
    local saved="$WORK/home/перебор-точек-1000-зерно-7.png" deadline=$((SECONDS + 150)) held=
    while :; do
        sleep 4
        program_running || fail "under ulimit $limits the program ended during the sweep: $(tail -n1 "$WORK/program.err")"
        rm -f "$saved"
        xdotool windowfocus --sync "$LAB" key ctrl+s
        DIALOG=
        local tries
        for tries in $(seq 300); do
            dialog_found "$LAB" && break
            sleep 0.1
        done
        [ -n "$DIALOG" ] || { describe_program; fail "under ulimit $limits the window did not answer Ctrl+S during the sweep"; }
        xdotool windowfocus --sync "$DIALOG" key Return
        saved_or_say() {
            page_says && return 0
            [ "$SECONDS" -lt "$waited" ] && return 1
            # What stands on the screen instead: the dialog still open, or a box saying why.
            local window shown=
            for window in $(program_windows dialog) $(program_windows normal); do
                shown+=" «$(xdotool getwindowname "$window" 2>/dev/null)»"
            done
            fail "under ulimit $limits Ctrl+S saved no plot within 20 s; the program's windows:$shown; it said: $(tail -n2 "$WORK/program.err" | tr '\n' ' ')"
        }
        local waited=$((SECONDS + 20))
        until saved_or_say; do sleep 0.05; done
        sleep 0.2
        held=$(identify -format '%[trials]' "$saved")
        [ "$held" = "$trials" ] && break
        [ "$SECONDS" -lt "$deadline" ] || fail "under ulimit $limits the sweep had done $held of $trials trials after 150 s"
    done
    cp "$saved" "$WORK/plot.png"
    # Closed as a user closes it: the laboratory by Ctrl+W, then the main window by CANCEL.
    xdotool windowfocus --sync "$LAB" key ctrl+w
    laboratory_closed() { program_ended_before "the laboratory closed"; [ "$(program_windows normal | wc -l)" -eq 1 ]; }
    wait_until 30 "under ulimit $limits Ctrl+W left the laboratory open" laboratory_closed
    window_found || fail "under ulimit $limits closing the laboratory closed the main window"
    click "$WINDOW" "${CANCEL_BUTTON[@]}"
    wait_exit 20
    [ "$EXIT_CODE" = 0 ] || fail "under ulimit $limits CANCEL ended the program with code $EXIT_CODE"
    QT_QPA_PLATFORM=offscreen "$program" --sweep "$trials" --points 1000 --seed 7 --output "$WORK/written.png"
    cmp -s "$WORK/plot.png" "$WORK/written.png" || fail "under ulimit $limits the laboratory's plot differs from --sweep $trials's"
}

# A sanitized build's runtime reserves terabytes of address space: no limit on it can hold.
sanitized=
# Read whole: grep -q would end the pipe early and, under pipefail, ldd's SIGPIPE would say no.
[[ "$(ldd "$program")" != *libasan* ]] || sanitized=yes
one_run "-u 16" 4000 32
for run in $(seq "$runs"); do
    one_run "-u 16" 4000
    [ -n "$sanitized" ] || one_run "-v 200000" 4000
done
[ -z "$sanitized" ] || echo "the limit on address space passed over: a sanitized build cannot run under one"
echo "under ulimit -u 16 (once after 32 s idle) and -v 200000: each sweep ended whole, its plot --sweep's, the program closed with code 0"
echo "PASS"
