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
source "$here/../harness/scratch.sh"

source "$here/../../scripts/release-date.sh"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/graph-components_*.deb)
id=org.graphcomponents.GraphComponents
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/graph-components usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$id.png usr/share/icons/hicolor/scalable/apps/$id.svg \
            usr/share/man/man1/graph-components.1.gz \
            usr/share/doc/graph-components/copyright usr/share/doc/graph-components/changelog.gz; do
    grep -q " ./$file\$" <<<"$contents" || { echo "FAIL: $file missing from the package"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo fonts-liberation2; do
    grep -q "$library" <<<"$depends" || { echo "FAIL: no dependency on $library"; exit 1; }
done

[ "$(dpkg-deb -f "$deb" Section)" = education ] || { echo "FAIL: the package's section is not education"; exit 1; }
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-wayland qt6-translations-l10n; do
    grep -q "$package" <<<"$recommends" || { echo "FAIL: the package does not recommend $package"; exit 1; }
done

dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/$id.metainfo.xml"
for size in 32 48 64 128 256; do
    [ "$(identify -format '%wx%h' "$work/unpacked/usr/share/icons/hicolor/${size}x$size/apps/$id.png")" = "${size}x$size" ] \
        || { echo "FAIL: the ${size}x$size icon has another size"; exit 1; }
done

# The scalable icon is the same pixel design: rendered at 32 and 256 pixels it gives the PNGs' pixels.
for size in 32 256; do
    rsvg-convert -w "$size" -h "$size" "$work/unpacked/usr/share/icons/hicolor/scalable/apps/$id.svg" -o "$work/svg-$size.png"
    [ "$(compare -metric AE "$work/svg-$size.png" "$work/unpacked/usr/share/icons/hicolor/${size}x$size/apps/$id.png" null: 2>&1 || true)" = 0 ] \
        || { echo "FAIL: the scalable icon at $size pixels differs from the $size-pixel PNG"; exit 1; }
done
# The metainfo says the interface is Russian; the manual page lists every option and what to see.
grep -q '<lang percentage="100">ru</lang>' "$work/unpacked/usr/share/metainfo/$id.metainfo.xml" \
    || { echo "FAIL: the metainfo does not say the interface is Russian"; exit 1; }
synopsis=$(zcat "$work/unpacked/usr/share/man/man1/graph-components.1.gz" | sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p')
for option in 'seed' 'help' 'version' 'Qt options'; do
    grep -q -- "$option" <<<"$synopsis" || { echo "FAIL: the manual page's synopsis does not list $option"; exit 1; }
done
zcat "$work/unpacked/usr/share/man/man1/graph-components.1.gz" | grep -c '^\.SH "SEE ALSO"' >"$work/see-also" \
    || { echo "FAIL: the manual page has no SEE ALSO"; exit 1; }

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
    bash "$here/../harness/reproducible_package.sh" "$build" "$deb"
fi

# What needs no display works from the unpacked package with none.
env -u DISPLAY -u WAYLAND_DISPLAY "$work/unpacked/usr/bin/graph-components" --points 20 --distance 30 --seed 42 \
    --output "$work/headless.png" 2>/dev/null || { echo "FAIL: the packaged program wrote no drawing without a display"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY "$work/unpacked/usr/bin/graph-components" --sweep 5 --points 5 --seed 1 2>/dev/null \
    | head -n1 | grep -q '^points,distance,connected_share' || { echo "FAIL: the packaged program's sweep gave no table"; exit 1; }

DESKTOP_FILE="$work/unpacked/usr/share/applications/$id.desktop" bash "$here/program_test.sh" "$work/unpacked/usr/bin/graph-components"
