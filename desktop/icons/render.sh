#!/usr/bin/env bash
# Renders the PNG icons from the SVG drawings beside this script into
# hicolor/NxN/{apps,mimetypes}/. The PNGs are committed, so a build needs no
# SVG renderer; run this after changing a drawing. The 16 px icons come from
# drawings of their own, made for that size.
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || {
    echo "rsvg-convert is missing (Debian package librsvg2-bin)" >&2
    exit 1
}

render() { # CONTEXT NAME
    local context=$1 name=$2 size source
    for size in 16 32 48 64 128 256; do
        source=$name.svg
        [ "$size" = 16 ] && source=$name-16.svg
        mkdir -p "hicolor/${size}x${size}/$context"
        rsvg-convert --width "$size" --height "$size" "$source" \
            --output "hicolor/${size}x${size}/$context/$name.png"
    done
}

render apps org.brindleviewer.Brindle
render mimetypes application-x-worms3d-xom

# Windows takes its icons as .ico files holding every size: the program's
# and the file type's (for the installer's association).
command -v convert >/dev/null || {
    echo "convert is missing (Debian package imagemagick)" >&2
    exit 1
}
mkdir -p windows
for name in org.brindleviewer.Brindle application-x-worms3d-xom; do
    context=apps
    [ "$name" = application-x-worms3d-xom ] && context=mimetypes
    convert hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/$context/$name.png \
        "windows/$name.ico"
done
