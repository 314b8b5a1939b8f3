#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The window's title as window managers that read only the legacy WM_NAME see it: the Russian
# title as compound text in every locale, the C locale of a minimal system (set by LC_ALL or by
# LC_CTYPE, or by nothing at all, or by a locale that is not installed) included, never its UTF-8
# bytes typed as Latin-1.
#     window_title_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"

start_xvfb
wanted="WM_NAME(COMPOUND_TEXT) = \"$(printf '%30s' '')Поиск связных компонент графа\""
for locale in "" "LC_ALL=C" "LC_CTYPE=C" "LANG=C.UTF-8 LC_ALL=POSIX" "LC_ALL=C LC_CTYPE=C.UTF-8" "LANG=C.UTF-8" \
              "LANG=ru_RU.UTF-8 LC_CTYPE=POSIX"; do
    # shellcheck disable=SC2086 # the settings are words of their own
    start_window env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES $locale "$program"
    title=$(xprop -id "$WINDOW" WM_NAME)
    [ "$title" = "$wanted" ] || fail "under '${locale:-no locale}' the legacy title is $title"
    echo "${locale:-no locale}: $title"
    stop_program
done
echo "PASS"
