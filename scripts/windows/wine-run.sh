#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine, as ctest's emulator
# and the scripts do: in Brindle's own wine prefix, with the MinGW runtime
# and Qt's DLLs and plugins on the way, quietly, and never for longer than
# BRINDLE_WINE_TIMEOUT seconds (a wine program that hangs must not stall a
# test run).
set -euo pipefail
source "$(dirname "$0")/common.sh"

export WINEPREFIX="${WINEPREFIX:-$cache_root/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$mingw_runtime;/usr/x86_64-w64-mingw32/lib;$windows_prefix/bin"
export QT_PLUGIN_PATH="$windows_prefix/plugins"
# Wine names files in the Unix locale's character set: under the plain C
# locale a name beyond ASCII cannot be made at all. C.UTF-8 keeps C's
# number format.
case "${LC_ALL:-}" in C | POSIX) export LC_ALL=C.UTF-8 ;; esac
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
exec timeout --kill-after=10 "${BRINDLE_WINE_TIMEOUT:-300}" "$wine" "$@"
