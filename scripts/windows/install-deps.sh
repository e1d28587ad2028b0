#!/usr/bin/env bash
# Installs the Debian packages the Windows cross build needs, when missing:
# the MinGW-w64 toolchain, Qt's host tools, wine to run the results, NSIS for
# the installer and what apt-get source needs, beside what the Linux build
# needs (brindle-cli.exe is compared with it).
set -euo pipefail
source "$(dirname "$0")/common.sh"

packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
    cmake ninja-build pkg-config dpkg-dev xz-utils autoconf automake libtool
    qt6-base-dev qt6-base-dev-tools libcli11-dev nlohmann-json3-dev
    wine wine64 fonts-wine nsis zip unzip librsvg2-bin imagemagick xvfb x11-utils
)
exec "$project_root/scripts/install-deps.sh" "${packages[@]}"
