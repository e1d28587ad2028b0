#!/usr/bin/env bash
# Builds Qt, libpng, PCRE2, libsodium and GoogleTest for 64-bit Windows from Debian's
# source packages into the cache folder, each only when it is not there yet.
# CLI11 and nlohmann-json are header-only: their Debian headers are copied
# into a folder of their own, so /usr/include never reaches the cross
# compiler.
set -euo pipefail
source "$(dirname "$0")/common.sh"

sources="$cache_root/sources"
work="$cache_root/work"
mkdir -p "$sources" "$work" "$windows_prefix"

# apt-get source through a private configuration that adds deb-src lines,
# leaving the machine's own apt configuration alone.
fetch_source() {
    local package=$1 version=$2
    if ls "$sources/${package}_${version}.dsc" >/dev/null 2>&1; then
        return
    fi
    local apt="$cache_root/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
        -o APT::Sandbox::User=root)
    [ -f "$apt/lists/updated" ] || { apt-get "${options[@]}" update -qq && touch "$apt/lists/updated"; }
    (cd "$sources" && apt-get "${options[@]}" source --download-only -qq "$package=$version")
}

# Unpacks a source package with Debian's patches applied, afresh.
unpack_source() {
    local package=$1 version=$2 folder=$3
    rm -rf "$folder"
    dpkg-source --no-check -x "$sources/${package}_${version}.dsc" "$folder" >/dev/null
}

# Runs a step with its output in a log, shown only when the step fails:
# these builds print thousands of lines of other projects' warnings.
quietly() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "failed: $* (whole log: $log)" >&2
        return 1
    fi
}

cross_cmake() {
    cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$windows_prefix" -DCMAKE_FIND_ROOT_PATH="$windows_prefix" "$@"
}

build_qt() {
    [ -f "$windows_prefix/.qt-done" ] && return
    echo "== Qt $qt_source_version for Windows (about 20 minutes on two cores)"
    fetch_source qt6-base "$qt_source_version"
    unpack_source qt6-base "$qt_source_version" "$work/qtbase"
    # Only what the viewer and its tests load: Core, Gui, Widgets, Test, the
    # windows and offscreen platform plugins and the windowsvista style.
    # Debian's cross patch turns androiddeployqt on for cross builds; the
    # tarball has no wintab, so no tablet events; direct2d stays at its
    # default (qwindows.dll does not link without it) and the bundled
    # freetype stays (the offscreen plugin needs it).
    cross_cmake -S "$work/qtbase" -B "$work/qtbase-build" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DQT_GENERATE_SBOM=OFF -DBUILD_SHARED_LIBS=ON \
        -DFEATURE_androiddeployqt=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
        -DINPUT_opengl=no -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_xml=OFF -DFEATURE_zstd=OFF -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF \
        -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_imageformatplugin=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF \
        -DFEATURE_sql_sqlite=OFF -DFEATURE_accessibility=ON >"$work/qt-configure.log"
    quietly "$work/qt-build.log" cmake --build "$work/qtbase-build" -j "$jobs"
    cmake --install "$work/qtbase-build" >/dev/null
    rm -rf "$work/qtbase" "$work/qtbase-build"
    touch "$windows_prefix/.qt-done"
}

# Fetches, builds and installs a Debian source package that builds with
# CMake, with the options given, and clears its work folders.
#   cmake_library SOURCE-PACKAGE VERSION FOLDER CMAKE-OPTION...
cmake_library() {
    local package=$1 version=$2 folder=$3
    shift 3
    fetch_source "$package" "$version"
    unpack_source "$package" "$version" "$work/$folder"
    cross_cmake -S "$work/$folder" -B "$work/$folder-build" "$@" >/dev/null
    cmake --build "$work/$folder-build" -j "$jobs" >/dev/null
    cmake --install "$work/$folder-build" >/dev/null
    rm -rf "$work/$folder" "$work/$folder-build"
}

build_libpng() {
    [ -f "$windows_prefix/.libpng-done" ] && return
    echo "== libpng $libpng_source_version for Windows"
    # zlib is linked in statically, so no zlib1.dll travels with Brindle.
    cmake_library libpng1.6 "$libpng_source_version" libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON \
        -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
        -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
    touch "$windows_prefix/.libpng-done"
}

build_pcre2() {
    [ -f "$windows_prefix/.pcre2-done" ] && return
    echo "== PCRE2 $pcre2_source_version for Windows"
    cmake_library pcre2 "$pcre2_source_version" pcre2 -DBUILD_SHARED_LIBS=OFF \
        -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
        -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
        -DPCRE2_SUPPORT_UNICODE=ON
    # The static library's users must say so, or they look for a DLL's
    # imports; its pkg-config file does not tell them.
    sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DPCRE2_STATIC/' "$windows_prefix/lib/pkgconfig/libpcre2-8.pc"
    touch "$windows_prefix/.pcre2-done"
}

build_libsodium() {
    [ -f "$windows_prefix/.libsodium-done" ] && return
    echo "== libsodium $libsodium_source_version for Windows"
    fetch_source libsodium "$libsodium_source_version"
    unpack_source libsodium "$libsodium_source_version" "$work/libsodium"
    # The source package carries no configure script: autoreconf makes it.
    (cd "$work/libsodium" && quietly "$work/libsodium.log" bash -c '
        autoreconf -fi &&
            CC=x86_64-w64-mingw32-gcc-posix ./configure --host=x86_64-w64-mingw32 \
                --prefix="$1" --disable-shared --enable-static --disable-dependency-tracking &&
            make -j "$2" && make install' _ "$windows_prefix" "$jobs")
    # As for PCRE2: the static library's users must say so.
    sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DSODIUM_STATIC/' "$windows_prefix/lib/pkgconfig/libsodium.pc"
    rm -rf "$work/libsodium"
    touch "$windows_prefix/.libsodium-done"
}

build_googletest() {
    [ -f "$windows_prefix/.googletest-done" ] && return
    echo "== GoogleTest $googletest_source_version for Windows"
    cmake_library googletest "$googletest_source_version" googletest -DBUILD_SHARED_LIBS=OFF \
        -Dgtest_disable_pthreads=OFF
    touch "$windows_prefix/.googletest-done"
}

copy_header_libraries() {
    local include="$windows_prefix/header-only/include"
    [ -f "$windows_prefix/.headers-done" ] && return
    rm -rf "$windows_prefix/header-only"
    mkdir -p "$include" "$windows_prefix/header-only/share/cmake"
    cp -r /usr/include/CLI "$include/"
    cp -r /usr/include/nlohmann "$include/"
    cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$windows_prefix/header-only/share/cmake/"
    touch "$windows_prefix/.headers-done"
}

build_libpng
build_pcre2
build_libsodium
build_googletest
copy_header_libraries
build_qt
