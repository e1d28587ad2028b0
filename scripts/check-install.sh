#!/usr/bin/env bash
# Installs BUILD_DIR into a scratch DESTDIR with prefix /usr and checks what
# landed there with the desktop's own tools: the file list, the desktop
# entry, the AppStream metainfo, the file type, the icons, the manual pages,
# the copyright file and changelog, the programs and the thumbnailer; then
# makes the Debian package and runs lintian on it. Prints one line per check
# passed and stops at the first failure.
#
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
    echo "usage: $0 BUILD_DIR (a configured and built CMake build folder)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

app=org.brindleviewer.Brindle
mime_type=application/x-worms3d-xom
mime_icon=application-x-worms3d-xom
sizes=(16 32 48 64 128 256)
root=$scratch/root
usr=$root/usr

fail() {
    echo "check-install: FAILED: $*" >&2
    exit 1
}
ok() { echo "ok: $*"; }

# Runs a command that must succeed and print nothing at all.
quiet() {
    local output
    if ! output=$("$@" 2>&1); then
        printf '%s\n' "$output" >&2
        fail "$* exited with an error"
    fi
    if [ -n "$output" ]; then
        printf '%s\n' "$output" >&2
        fail "$* printed warnings"
    fi
}

# Runs a program as a session without any display would.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

gui=1
grep -q '^BRINDLE_GUI:BOOL=OFF' "$build/CMakeCache.txt" && gui=0

# --- install -----------------------------------------------------------------
if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    fail "cmake --install $build --prefix /usr"
fi
ok "cmake --install $build --prefix /usr into a scratch DESTDIR"

# --- the file list: everything expected, nothing else (no tests, no benchmarks)
expected=(
    bin/brindle-cli
    share/man/man1/brindle-cli.1.gz
    share/doc/brindle/copyright
    share/doc/brindle/changelog.gz
    "share/mime/packages/$app.xml"
    "share/thumbnailers/$app.thumbnailer"
    "share/icons/hicolor/scalable/mimetypes/$mime_icon.svg"
)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/mimetypes/$mime_icon.png")
done
if [ $gui = 1 ]; then
    expected+=(
        bin/brindle
        share/man/man1/brindle.1.gz
        "share/applications/$app.desktop"
        "share/metainfo/$app.metainfo.xml"
        "share/icons/hicolor/scalable/apps/$app.svg"
    )
    for size in "${sizes[@]}"; do
        expected+=("share/icons/hicolor/${size}x${size}/apps/$app.png")
    done
fi
printf '%s\n' "${expected[@]}" | sort >"$scratch/expected"
if [ ! -d "$usr" ]; then
    fail "nothing was installed under /usr"
fi
(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/installed"
if [ "$(find "$root" -mindepth 1 -maxdepth 1)" != "$usr" ]; then
    fail "files were installed outside /usr: $(find "$root" -mindepth 1 -maxdepth 1 | tr '\n' ' ')"
fi
if ! diff -u "$scratch/expected" "$scratch/installed" >&2; then
    fail "the installed files differ from the expected list (- missing, + unexpected)"
fi
ok "${#expected[@]} files installed under /usr, none missing and none unexpected"

# --- the programs --------------------------------------------------------------
programs=(brindle-cli)
[ $gui = 1 ] && programs+=(brindle)
for program in "${programs[@]}"; do
    [ -x "$usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
    if readelf -d "$usr/bin/$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "/usr/bin/$program still looks for libraries in the build folder"
    fi
done
ok "programs executable, with no library path into the build folder: ${programs[*]}"

version=""
if [ $gui = 1 ]; then
    version_text=$(headless "$usr/bin/brindle" --version) || fail "brindle --version failed"
    [[ $version_text =~ ^brindle\ ([0-9][0-9.]*)$ ]] ||
        fail "brindle --version printed '$version_text'"
    version=${BASH_REMATCH[1]}
    help_text=$(headless "$usr/bin/brindle" --help) || fail "brindle --help failed"
    grep -q '^usage: brindle ' <<<"$help_text" || fail "brindle --help printed no usage line"
    ok "installed brindle answers --version ($version_text) and --help without a display"
fi

# --- desktop entry ---------------------------------------------------------------
if [ $gui = 1 ]; then
    desktop=$usr/share/applications/$app.desktop
    quiet desktop-file-validate "$desktop"
    ok "desktop-file-validate $app.desktop"

    entry() { sed -n "s/^$1=//p" "$desktop"; }
    [ "$(entry Exec)" = "brindle %f" ] || fail "desktop entry Exec is '$(entry Exec)'"
    [ "$(entry MimeType)" = "$mime_type;" ] || fail "desktop entry MimeType is '$(entry MimeType)'"
    [ "$(entry Icon)" = "$app" ] || fail "desktop entry Icon is '$(entry Icon)'"
    ok "desktop entry runs 'brindle %f' for $mime_type with icon $app"
    # The window's class as the viewer sets it (qt/main.cpp); docks match
    # the window to the entry by it.
    [ "$(entry StartupWMClass)" = "brindle" ] ||
        fail "desktop entry StartupWMClass is '$(entry StartupWMClass)'"
    ok "desktop entry StartupWMClass=brindle"

    mkdir -p "$scratch/applications"
    cp "$desktop" "$scratch/applications/"
    quiet update-desktop-database "$scratch/applications"
    grep -qxF "$mime_type=$app.desktop;" "$scratch/applications/mimeinfo.cache" ||
        fail "update-desktop-database does not map $mime_type to $app.desktop"
    ok "update-desktop-database maps $mime_type to $app.desktop"
fi

# --- AppStream metainfo ------------------------------------------------------------
if [ $gui = 1 ]; then
    metainfo=$usr/share/metainfo/$app.metainfo.xml
    appstreamcli validate --no-net --strict "$metainfo" >"$scratch/appstream.log" 2>&1 || {
        cat "$scratch/appstream.log" >&2
        fail "appstreamcli validate --no-net --strict $app.metainfo.xml"
    }
    ok "appstreamcli validate --no-net --strict $app.metainfo.xml"
    appstreamcli validate-tree --no-net --strict "$usr" >"$scratch/appstream.log" 2>&1 || {
        cat "$scratch/appstream.log" >&2
        fail "appstreamcli validate-tree --no-net --strict"
    }
    ok "appstreamcli validate-tree --no-net --strict on the installed /usr"
    grep -qF "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo has no release entry for version $version"
    grep -qF "<mediatype>$mime_type</mediatype>" "$metainfo" ||
        fail "the metainfo does not provide $mime_type"
    ok "metainfo names release $version and provides $mime_type"
fi

# --- the file type -------------------------------------------------------------------
# A database of the freedesktop base types plus ours, as a desktop builds it.
mime=$scratch/share/mime
mkdir -p "$mime/packages"
cp "$usr/share/mime/packages/$app.xml" /usr/share/mime/packages/freedesktop.org.xml \
    "$mime/packages/"
quiet env XDG_DATA_HOME="$scratch/no-home" XDG_DATA_DIRS="$scratch/share" update-mime-database "$mime"
grep -qE "^[0-9]+:$mime_type:\*\.xom(:|$)" "$mime/globs2" ||
    fail "update-mime-database made no glob *.xom for $mime_type"
[ "$(grep -cE ':\*\.xom(:|$)' "$mime/globs2")" = 1 ] ||
    fail "*.xom is claimed by more than one type: $(grep -E ':\*\.xom(:|$)' "$mime/globs2")"
grep -qxF "$mime_type:$mime_icon" "$mime/icons" ||
    fail "the mime database names no icon $mime_icon for $mime_type"
grep -qF "[50:$mime_type]" "$mime/magic" ||
    fail "update-mime-database made no magic of priority 50 for $mime_type"
ok "update-mime-database: *.xom is $mime_type (icon $mime_icon), with magic of priority 50"

# Files as a file manager meets them: containers under their name, under
# names that say nothing (the magic decides), and files whose name decides
# against what their bytes hold. Containers of 62 types (the most whose
# string tag lies in the 4096 bytes a file manager sniffs) in both layouts.
mkdir -p "$scratch/files"
files=$scratch/files
cp "$source_dir/samples/sample.xom" "$files/level.xom"
cp "$source_dir/samples/sample.xom" "$files/LEVEL.XOM"
cp "$source_dir/samples/sample.xom" "$files/renamed"
cp "$source_dir/samples/sample.xom" "$files/level.bak"
: >"$files/empty.xom"
# A container's layout: the type count at 24, "STRS" after the type records.
container_of() { # TYPES TAG_AT FILE
    head -c $((64 * $1 + $2 + 200)) /dev/zero >"$3"
    printf "\\x$(printf %02x $(($1 % 256)))\\x$(printf %02x $(($1 / 256)))" |
        dd of="$3" bs=1 seek=24 conv=notrunc status=none
    printf STRS | dd of="$3" bs=1 seek=$((64 * $1 + $2)) conv=notrunc status=none
}
container_of 62 80 "$files/types62"
container_of 62 96 "$files/types62-long"
container_of 0 80 "$files/types0"
container_of 3 80 "$files/picture.png"
printf 'STRS\n' >"$files/text-with-tag"
cp "$source_dir/desktop/icons/hicolor/16x16/apps/$app.png" "$files/icon.xom"
# FILE TYPE: the type that the shared database gives FILE.
expected_types=(
    level.xom "$mime_type"
    LEVEL.XOM "$mime_type"
    renamed "$mime_type"
    level.bak application/x-trash
    types62 "$mime_type"
    types62-long "$mime_type"
    types0 "$mime_type"
    empty.xom "$mime_type"
    icon.xom "$mime_type"
    picture.png image/png
    text-with-tag text/plain
)
lookup() { env XDG_DATA_HOME="$scratch/no-home" XDG_DATA_DIRS="$scratch/share" "$@"; }
if command -v xdg-mime >/dev/null && command -v mimetype >/dev/null; then
    for ((i = 0; i < ${#expected_types[@]}; i += 2)); do
        name=${expected_types[i]} want=${expected_types[i + 1]}
        # An environment of no desktop: xdg-mime asks the shared database
        # itself (through mimetype), not a desktop's own tool.
        type=$(env -i PATH="$PATH" HOME="$scratch" XDG_DATA_HOME="$scratch/no-home" \
            XDG_DATA_DIRS="$scratch/share" xdg-mime query filetype "$files/$name")
        [ "$type" = "$want" ] || fail "xdg-mime query filetype $name gives '$type', not $want"
    done
    ok "xdg-mime query filetype: $((${#expected_types[@]} / 2)) files by name and by magic"
else
    echo "skipped: xdg-mime or mimetype is not installed, so xdg-mime was not asked"
fi

if command -v gio >/dev/null; then
    # GLib calls every empty file text/plain before it looks at the name, so
    # empty.xom is left out here.
    checked=0
    for ((i = 0; i < ${#expected_types[@]}; i += 2)); do
        name=${expected_types[i]} want=${expected_types[i + 1]}
        [ "$name" = empty.xom ] && continue
        type=$(lookup GIO_USE_VFS=local gio info -a standard::content-type "$files/$name" |
            sed -n 's/^ *standard::content-type: //p')
        [ "$type" = "$want" ] || fail "gio sees $name as '$type', not $want"
        checked=$((checked + 1))
    done
    ok "gio info: $checked files by name and by magic"
else
    echo "skipped: gio is not installed, so the lookup through GIO was not tried"
fi

# --- icons ---------------------------------------------------------------------------
icon_names=("mimetypes/$mime_icon")
[ $gui = 1 ] && icon_names+=("apps/$app")
for name in "${icon_names[@]}"; do
    for size in "${sizes[@]}"; do
        png=$usr/share/icons/hicolor/${size}x${size}/$name.png
        report=$(pngcheck "$png" 2>&1) || {
            echo "$report" >&2
            fail "pngcheck ${size}x${size}/$name.png"
        }
        [[ $report == *"(${size}x${size},"* ]] ||
            fail "${size}x${size}/$name.png is not ${size}x${size}: $report"
    done
    quiet xmllint --noout "$usr/share/icons/hicolor/scalable/$name.svg"
done
ok "icons: ${icon_names[*]} at ${sizes[*]} px pass pngcheck at their size; SVGs are well-formed"

# --- manual pages ----------------------------------------------------------------------
pages=(brindle-cli)
[ $gui = 1 ] && pages+=(brindle)
for page in "${pages[@]}"; do
    file=$usr/share/man/man1/$page.1.gz
    quiet gzip --test "$file"
    # shellcheck disable=SC2016 # expanded by the inner shell
    quiet sh -c 'gzip -dc "$1" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z' groff "$file"
    # shellcheck disable=SC2016 # expanded by the inner shell
    quiet sh -c 'MANWIDTH=80 man --warnings -l "$1" >/dev/null' man "$file"
    name_line=$(lexgrog "$file") || fail "lexgrog cannot read $page.1.gz"
    grep -qF "\"$page - " <<<"$name_line" || fail "lexgrog finds no NAME line in $page.1.gz"
done
ok "manual pages ${pages[*]} gzipped: groff -ww and man --warnings print nothing; lexgrog reads NAME"

# --- copyright file and changelog ------------------------------------------------------
doc=$usr/share/doc/brindle
# The licence's terms in the copyright file, word for word those of LICENSE.
sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" >"$scratch/terms.expected"
sed -n '/^License: /,$p' "$doc/copyright" | sed '1d; s/^ //; s/^\.$//' >"$scratch/terms.installed"
if ! diff -u "$scratch/terms.expected" "$scratch/terms.installed" >&2; then
    fail "the licence in share/doc/brindle/copyright differs from LICENSE"
fi
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "share/doc/brindle/copyright is not in the machine-readable format"
gzip -dc "$doc/changelog.gz" >"$scratch/changelog"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) ||
    fail "dpkg-parsechangelog cannot read the changelog"
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)" +%F)
if [ $gui = 1 ]; then
    [ "$changelog_version" = "$version" ] ||
        fail "the changelog's newest entry is $changelog_version, the program's version $version"
    grep -qF "<release version=\"$version\" date=\"$changelog_date\"" "$metainfo" ||
        fail "the changelog dates $version $changelog_date, the metainfo otherwise"
fi
ok "copyright file holds LICENSE's terms in the machine-readable format; changelog $changelog_version of $changelog_date"

# --- thumbnailer -------------------------------------------------------------------------
thumbnailer=$usr/share/thumbnailers/$app.thumbnailer
field() { sed -n "s/^$1=//p" "$thumbnailer"; }
[ "$(sed -n 1p "$thumbnailer")" = "[Thumbnailer Entry]" ] || fail "$app.thumbnailer has no group"
[ "$(field MimeType)" = "$mime_type;" ] || fail "thumbnailer MimeType is '$(field MimeType)'"
try_exec=$(field TryExec)
[ -x "$usr/bin/$try_exec" ] || fail "thumbnailer TryExec '$try_exec' is not an installed program"
ok "thumbnailer for $mime_type; TryExec $try_exec is installed"

# The command line a file manager makes: each word of Exec with %i, %o, %s
# put in as one argument. The input path has a blank in it, as paths do.
mkdir -p "$scratch/in put" "$scratch/thumbnails"
input="$scratch/in put/sample.xom"
output=$scratch/thumbnails/sample.png
cp "$source_dir/samples/sample.xom" "$input"
read -ra words <<<"$(field Exec)"
command_line=()
for word in "${words[@]}"; do
    word=${word//%i/$input}
    word=${word//%o/$output}
    word=${word//%s/128}
    command_line+=("$word")
done

probe_status=0
PATH=$usr/bin:$PATH brindle-cli thumbnail >/dev/null 2>"$scratch/probe.err" || probe_status=$?
if [ $probe_status = 2 ] && grep -q '^unknown command: thumbnail' "$scratch/probe.err"; then
    echo "skipped: brindle-cli has no thumbnail command, so the thumbnailer was not run"
else
    PATH=$usr/bin:$PATH "${command_line[@]}" || fail "the thumbnailer's Exec line failed: ${command_line[*]}"
    [ -f "$output" ] || fail "the thumbnailer wrote no file"
    report=$(pngcheck "$output" 2>&1) || {
        echo "$report" >&2
        fail "pngcheck on the thumbnail"
    }
    [[ $report =~ \(([0-9]+)x([0-9]+), ]] || fail "pngcheck gives no size: $report"
    width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]}
    if [ "$width" -gt 128 ] || [ "$height" -gt 128 ] || [ "$width" -lt 1 ] || [ "$height" -lt 1 ]; then
        fail "the thumbnail is ${width}x${height}, larger than the 128 asked for"
    fi
    ok "thumbnailer Exec on samples/sample.xom wrote a valid ${width}x${height} PNG"
fi

# --- the Debian package ----------------------------------------------------------------------
# Made from the same build with cpack, then checked by lintian as Debian's
# archive would: any error fails; warnings and notes are shown.
if ! command -v lintian >/dev/null; then
    echo "skipped: lintian is not installed, so the package was not checked"
elif ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
    if grep -q 'Not packaging:' "$scratch/cpack.log"; then
        echo "skipped: $(grep -o 'Not packaging:[^.]*' "$scratch/cpack.log"), so lintian was not run"
    else
        cat "$scratch/cpack.log" >&2
        fail "cpack -G DEB"
    fi
else
    deb=("$scratch"/package/brindle_*.deb)
    [ -f "${deb[0]}" ] || fail "cpack made no brindle_*.deb"
    lintian_options=(--display-info --pedantic --fail-on error)
    [ "$(id -u)" = 0 ] && lintian_options+=(--allow-root)
    if ! lintian "${lintian_options[@]}" "${deb[0]}" >"$scratch/lintian.log" 2>&1; then
        cat "$scratch/lintian.log" >&2
        fail "lintian reports errors on $(basename "${deb[0]}")"
    fi
    sed 's/^/  /' "$scratch/lintian.log"
    ok "lintian: no error on $(basename "${deb[0]}") ($(grep -c '^W:' "$scratch/lintian.log") warnings)"
fi

echo "check-install: all checks passed"
