# The Debian packages each command needs; sourced by the scripts beside it.
build_packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libjpeg62-turbo-dev fonts-liberation2)
test_packages=("${build_packages[@]}" libgtest-dev libboost-graph-dev xvfb xauth xdotool x11-utils imagemagick
               qt6-wayland weston
               desktop-file-utils appstream dpkg-dev)
