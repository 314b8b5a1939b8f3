#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The Debian package made from a build: its files and dependencies, the validators on its desktop
# entry and metainfo, the icon its desktop entry names, the same package made again in a second
# folder, and the program unpacked from it started in a real window.
#     package_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(dirname "${BASH_SOURCE[0]}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$here/../scripts/release-date.sh"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/graph-components_*.deb)
id=org.graphcomponents.GraphComponents
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/graph-components usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/$id.png usr/share/man/man1/graph-components.1.gz \
            usr/share/doc/graph-components/copyright usr/share/doc/graph-components/changelog.gz; do
    grep -q " ./$file\$" <<<"$contents" || { echo "FAIL: $file missing from the package"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo fonts-liberation2; do
    grep -q "$library" <<<"$depends" || { echo "FAIL: no dependency on $library"; exit 1; }
done

recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-wayland qt6-translations-l10n; do
    grep -q "$package" <<<"$recommends" || { echo "FAIL: the package does not recommend $package"; exit 1; }
done

dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/$id.metainfo.xml"
for size in 32 64 128 256; do
    [ "$(identify -format '%wx%h' "$work/unpacked/usr/share/icons/hicolor/${size}x$size/apps/$id.png")" = "${size}x$size" ] \
        || { echo "FAIL: the ${size}x$size icon has another size"; exit 1; }
done

# The icon the desktop entry names is there at every size the package installs.
icon=$(sed -n 's/^Icon=//p' "$work/unpacked/usr/share/applications/$id.desktop")
sizes=$(cd "$work/unpacked/usr/share/icons/hicolor" && ls -d ./*x*/ | tr -d './')
[ -n "$icon" ] && [ -n "$sizes" ] || { echo "FAIL: no Icon= in the desktop entry, or no icon sizes in the package"; exit 1; }
for size in $sizes; do
    [ -f "$work/unpacked/usr/share/icons/hicolor/$size/apps/$icon.png" ] \
        || { echo "FAIL: the desktop entry's icon '$icon' is not installed at $size"; exit 1; }
done
echo "the desktop entry's icon '$icon' is installed at $(echo $sizes)"

# Made again in a second folder, the package is the same; a sanitized build is not one to ship.
if grep -q '^GC_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
    echo "reproducibility: skipped, this is a sanitized build, which no package is made from"
else
    bash "$here/reproducible_package.sh" "$build" "$deb"
fi

DESKTOP_FILE="$work/unpacked/usr/share/applications/$id.desktop" bash "$here/program_test.sh" "$work/unpacked/usr/bin/graph-components"
