# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# For the tests that open no window (xvfb.sh does the same for those that do): a scratch folder
# work, removed when the script exits, and fail, which says why in one line, "FAIL: reason", and
# exits with 1. Sourced.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
