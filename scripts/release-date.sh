# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Sourced: exports SOURCE_DATE_EPOCH, the date of the newest release in CHANGELOG.md, unless it is
# set already; a package made twice from one source carries it as every file's time.
released=$(sed -n 's/^## [^ ]* - \([0-9-]*\)$/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CHANGELOG.md" | head -n1)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$released" +%s)}
