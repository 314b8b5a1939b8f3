#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Graph Components developers
# SPDX-License-Identifier: MIT

# Runs one test so that two copies of the suite can share a machine: every test holds a shared lock
# on one file of the temporary folder while it runs, and a test that measures time (--alone) holds
# it alone, so that it runs while no test of either copy loads the machine. Within one copy, ctest's
# RUN_SERIAL keeps the suite's own tests away from a timed one.
#     [GC_TIME_LIMIT=SECONDS] machine_share.sh [--alone] COMMAND...
# With GC_TIME_LIMIT the test is ended after that long, counted from when it holds the machine, its
# wait for the machine not counted (ctest's own limit allows for the wait).
# A GoogleTest suite asked for its list of tests, as the build asks it, runs no test and takes no lock.
set -euo pipefail
mode=--shared
if [ "${1-}" = --alone ]; then
    mode=--exclusive
    shift
fi
for argument in "$@"; do
    [ "$argument" != --gtest_list_tests ] || exec "$@"
done
lock="$(dirname "$(mktemp -u)")/graph-components-tests.lock"
# Shared holders come and go without end while two copies run: a test that waits for the machine
# alone holds a turnstile as it waits, and a test that comes after passes the turnstile before it
# takes its share, so that it waits behind the one waiting, which is never passed for good.
exec {turnstile}>>"$lock.turnstile" {held}>>"$lock"
flock --exclusive "$turnstile"
flock "$mode" "$held"
exec {turnstile}>&-
# The lock is held here, not handed to the test, so that a process the test leaves behind does not
# hold it.
if [ -z "${GC_TIME_LIMIT-}" ]; then
    "$@" {held}>&-
    exit
fi
status=0
timeout --kill-after=10 "$GC_TIME_LIMIT" "$@" {held}>&- || status=$?
if [ "$status" = 124 ]; then
    echo "machine_share.sh: the test ran out of its $GC_TIME_LIMIT s, counted from when it held the machine" >&2
fi
exit "$status"
