#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing,
# and the packages named as arguments (the Windows build's). Runs apt-get as
# root, or through sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libxcb1-dev libwayland-dev
    libcli11-dev nlohmann-json3-dev libpng-dev libpcre2-dev libsodium-dev
    libgtest-dev libgmock-dev
    clang libclang-rt-14-dev
    imagemagick
    fonts-dejavu-core fonts-liberation2
    desktop-file-utils appstream shared-mime-info pngcheck libxml2-utils man-db groff-base
    librsvg2-bin
    lintian dpkg-dev xdg-utils libfile-mimeinfo-perl
)
[ "${BRINDLE_WITH_XVFB:-0}" = 1 ] && packages+=(xvfb openbox x11-utils xdotool)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
