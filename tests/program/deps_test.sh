#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The set-up without root and without sudo: scripts/deps says in one line what to do and exits
# with 1, before it reaches for apt.
#     deps_test.sh
set -euo pipefail
deps="$(dirname "${BASH_SOURCE[0]}")/../../scripts/deps"
source "$(dirname "${BASH_SOURCE[0]}")/../harness/scratch.sh"
chmod 755 "$work"

# A PATH with what the script runs, but no sudo, and an unprivileged user.
mkdir "$work/bin"
for tool in bash dpkg-query id mktemp tail rm env apt-get; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
cp "$deps" "$work/deps"  # where the user can read it, wherever the checkout lies
code=0
setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH="$work/bin" \
    bash "$work/deps" graph-components-no-such-package >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 1 ] || fail "exit code $code, not 1, without root and sudo: $(head -n1 "$work/err")"
wanted="Installing graph-components-no-such-package needs root: run this command as root, or install sudo."
[ "$(cat "$work/err")" = "$wanted" ] || fail "without root and sudo it said '$(head -n2 "$work/err")'"
[ ! -s "$work/out" ] || fail "without root and sudo it printed '$(head -n1 "$work/out")'"
echo "without root and sudo: exit code 1, '$wanted'"
echo "PASS"
