#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Runs a command with GC_SMALL_FS naming a 256 KiB tmpfs of its own, mounted in a mount namespace
# of the command's own, so that nothing outside sees it and nothing is left mounted whichever way
# the command ends. Where no namespace or mount can be had, the command runs without it (and its
# cases that need it say that they were skipped).
#     small_fs.sh COMMAND...
set -euo pipefail
if [ -z "${GC_SMALL_FS_NAMESPACE:-}" ]; then
    # Root needs only a mount namespace; anyone else makes a user namespace for it too.
    flags=(--mount)
    [ "$(id -u)" = 0 ] || flags+=(--map-root-user)
    if unshare "${flags[@]}" true 2>/dev/null; then
        GC_SMALL_FS_NAMESPACE=1 exec unshare "${flags[@]}" bash "${BASH_SOURCE[0]}" "$@"
    fi
    echo "small_fs.sh: no mount namespace can be made here (unshare ${flags[*]} failed)"
    exec "$@"
fi

folder=$(mktemp -d)
trap 'umount -R "$folder" 2>/dev/null || true; rmdir "$folder"' EXIT
if ! mount -t tmpfs -o size=256k,mode=0700 tmpfs "$folder"; then
    echo "small_fs.sh: a tmpfs cannot be mounted here"
    "$@"
    exit
fi
GC_SMALL_FS=$folder "$@"
