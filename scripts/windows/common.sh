# Shared settings of the Windows cross build; sourced, not run.
# The versions of Debian's source packages are pinned to bookworm's main
# pool: its security pool's source files are not always reachable.
qt_source_version=6.4.2+dfsg-10
libpng_source_version=1.6.39-2+deb12u5
pcre2_source_version=10.42-1
libsodium_source_version=1.0.18-1+deb12u1
googletest_source_version=1.12.1-0.2

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
toolchain_file="$project_root/cmake/mingw-w64-x86_64.cmake"
jobs=$(nproc 2>/dev/null || echo 2)

# Qt and the libraries take half an hour to build, so they are kept between
# runs under a folder named after what went into them.
mingw_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo unknown)
cache_root="${BRINDLE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindle}"
windows_prefix="$cache_root/win64-qt${qt_source_version}-mingw${mingw_version}"
