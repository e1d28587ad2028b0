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
