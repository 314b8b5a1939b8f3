#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# A package is reproducible: made again from the same source in a second build folder, with the
# first build's settings, it is the same byte for byte; and its compressed files carry neither a
# file name nor a time in their headers.
#     reproducible_package.sh BUILD_DIR PACKAGE
# PACKAGE was made by cpack from BUILD_DIR with SOURCE_DATE_EPOCH from scripts/release-date.sh.
set -euo pipefail
build=$1 deb=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/release-date.sh"
source "$here/scratch.sh"

# The second folder lies beside the first, so that the paths from either to the source, which
# the build writes into the program's debugging data, are the same.
again=$(mktemp -d "$(dirname "$(readlink -f "$build")")/build-again.XXXXXX")
trap 'rm -rf "$work" "$again"' EXIT
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
# The package is made again from the source as it stands now: a build older than its source (a
# file changed since the build, such as a version or a line of code) differs for that alone. Each
# file the build makes is held to the sources it is made from, where the build writes it whenever
# they change (a file configured from a template is written only where its text changes, so the
# changelog's other sections leave the metainfo and the manual page as they were).
source_dir=$(setting CMAKE_HOME_DIRECTORY)
# MADE SOURCES...: the first of the sources changed since the build made MADE.
changed_since() {
    local made=$1
    shift
    find "$@" -type f -newer "$made" -print -quit
}
newer=$(changed_since "$build/graph-components" "$source_dir"/{app,framework,graph,saving,ui,cmake,CMakeLists.txt})
[ -n "$newer" ] || newer=$(changed_since "$build/packaging/changelog.gz" "$source_dir"/{CHANGELOG.md,packaging/make-changelog})
[ -n "$newer" ] || newer=$(changed_since "$build/packaging/org.graphcomponents.GraphComponents.metainfo.xml" \
                                         "$source_dir/packaging/org.graphcomponents.GraphComponents.metainfo.xml.in")
[ -n "$newer" ] || newer=$(changed_since "$build/packaging/graph-components.1.gz" "$source_dir/packaging/graph-components.1.in")
[ -z "$newer" ] || fail "the build is older than its source (${newer#"$source_dir"/} changed since): build it again, then run this test"
cmake -S "$(setting CMAKE_HOME_DIRECTORY)" -B "$again" -DBUILD_TESTING=OFF \
      -DCMAKE_BUILD_TYPE="$(setting CMAKE_BUILD_TYPE)" -DCMAKE_CXX_FLAGS="$(setting CMAKE_CXX_FLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(setting CMAKE_EXE_LINKER_FLAGS)" -DGC_SANITIZE="$(setting GC_SANITIZE)" -DGC_WERROR="$(setting GC_WERROR)" >/dev/null
cmake --build "$again" --target graph-components package_documents -j"$(nproc)" >/dev/null
cpack --config "$again/CPackConfig.cmake" -B "$work/out" >/dev/null
remade=$(ls "$work"/out/graph-components_*.deb)
# DEB: its control fields and checksums, a line each, for saying where two packages part.
listing() {
    dpkg-deb -f "$1"
    dpkg-deb --ctrl-tarfile "$1" | tar -xOf - ./md5sums
    dpkg-deb --fsys-tarfile "$1" | tar -tvf -
}
if ! cmp -s "$deb" "$remade"; then
    differ=$(diff <(listing "$deb") <(listing "$remade") | grep '^[<>]' | tr '\n' ' ' || true)
    fail "the package made again in a second folder differs from the first: ${differ:-in no control field, checksum or file entry, $(cmp "$deb" "$remade")}"
fi
echo "$(basename "$deb"): the same when made again in a second folder"

# A gzip header holds a time in bytes 4 to 7 and, when flag bit 3 is set, the file's name.
dpkg-deb -x "$deb" "$work/unpacked"
count=0
while IFS= read -r -d '' file; do
    read -r -a header < <(od -An -tu1 -N8 "$file")
    (( (header[3] & 8) == 0 )) || fail "${file#"$work/unpacked"} carries a file name in its gzip header"
    [ "${header[4]}${header[5]}${header[6]}${header[7]}" = 0000 ] || fail "${file#"$work/unpacked"} carries a time in its gzip header"
    count=$((count + 1))
done < <(find "$work/unpacked" -name '*.gz' -type f -print0)
[ "$count" -gt 0 ] || fail "the package holds no compressed file to check"
echo "$count compressed files: no name or time in their headers"
