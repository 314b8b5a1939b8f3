# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The Debian packages each command needs; sourced by the scripts beside it.
build_packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libjpeg62-turbo-dev libx11-dev
                fonts-liberation2)
# What making the Debian package needs too: CPack finds the libraries' packages with
# dpkg-shlibdeps, and tells the binaries among the files with file(1).
package_packages=("${build_packages[@]}" dpkg-dev file)
test_packages=("${package_packages[@]}" libgtest-dev libboost-graph-dev xvfb xauth xdotool x11-utils imagemagick openbox
               qt6-wayland qt6-translations-l10n weston xclip poppler-utils
               desktop-file-utils appstream librsvg2-bin python3-networkx qt6-gtk-platformtheme
               orca at-spi2-core dbus)
# What the release checks run, as distributions and software centres run them.
release_packages=("${package_packages[@]}" lintian devscripts appstream appstream-compose reuse)
