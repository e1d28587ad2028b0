#!/usr/bin/env bash
# Starts brindle.exe from the portable folder under wine, on a virtual X
# display with Windows' own platform plugin, with the sample named on its
# command line; checks that its window opens the file (the caption names
# it) and has the form's client size, 433 x 428; optionally saves a
# screenshot. The folder's DLLs and plugins are all it gets.
#   check-viewer.sh WINDOWS_BUILD [SCREENSHOT.png]
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$(cd "$1" && pwd)
screenshot=${2:-}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
folder="$build/dist/Brindle-$version-win64"

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    kill "$viewer" "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
viewer=""
trap cleanup EXIT
cp "$project_root/samples/sample.xom" "$work/"
export DISPLAY=$display WINEPREFIX="$cache_root/wineprefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM QT_PLUGIN_PATH WINEPATH
(cd "$work" && exec timeout 120 /usr/lib/wine/wine64 "$folder/brindle.exe" sample.xom) \
    >"$work/viewer.log" 2>&1 &
viewer=$!

caption="Brindle v$version by Tolvanek - [sample.xom]"
geometry=""
for _ in $(seq 1 120); do
    geometry=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$caption\"" |
        sed -n 's/.*) *\([0-9]*x[0-9]*\)+.*/\1/p' | head -n 1 || true)
    [ -n "$geometry" ] && break
    sleep 0.5
done
[ -n "$geometry" ] || {
    echo "viewer check: no window \"$caption\" appeared" >&2
    cat "$work/viewer.log" >&2
    exit 1
}
[ "$geometry" = 433x428 ] || {
    echo "viewer check: the window's client area is $geometry, not 433x428" >&2
    exit 1
}
if [ -n "$screenshot" ]; then
    sleep 2
    import -window root "$screenshot"
fi
echo "brindle.exe opened sample.xom in a window of 433 x 428"
