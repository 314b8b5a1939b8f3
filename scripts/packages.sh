# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# The Debian packages each command needs; sourced by the scripts beside it.
build_packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libjpeg62-turbo-dev libx11-dev
                fonts-liberation2)
test_packages=("${build_packages[@]}" libgtest-dev libboost-graph-dev xvfb xauth xdotool x11-utils imagemagick
               qt6-wayland qt6-translations-l10n weston xclip poppler-utils
               desktop-file-utils appstream dpkg-dev librsvg2-bin python3-networkx)
# What the release checks run, as distributions and software centres run them.
release_packages=("${build_packages[@]}" dpkg-dev lintian devscripts appstream appstream-compose reuse)
