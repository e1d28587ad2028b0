#!/usr/bin/env bash
# Builds Brindle for 64-bit Windows on Debian 12 and tests it under wine:
# installs what is missing, builds Qt and the libraries for Windows (or takes
# them from the cache in ~/.cache/brindle/), cross-builds Brindle with
# cmake/mingw-w64-x86_64.cmake, runs the Windows test suites and compares
# brindle-cli.exe's outputs with the Linux build's, then packages:
#   build-windows/dist/Brindle-<version>-win64.zip
#   build-windows/dist/Brindle-<version>-win64-setup.exe
# and checks that the portable viewer opens a file in its form and that the
# installer installs, associates .xom and uninstalls.
#   --no-tests   build and package only
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=1
[ "${1:-}" = "--no-tests" ] && run_tests=0

scripts/windows/install-deps.sh
scripts/windows/build-libraries.sh
source scripts/windows/common.sh

build=build-windows
echo "== Brindle for Windows"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$windows_prefix;$windows_prefix/header-only" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$project_root/scripts/windows/wine-test.sh" \
    -DBRINDLE_WERROR=ON -DBRINDLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

if [ "$run_tests" = 1 ]; then
    echo "== Windows tests under wine"
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    echo "== the Win32 seam against links, read-only files, FIFOs and a full disk"
    scripts/windows/check-seam.sh "$build"
    echo "== brindle-cli.exe against the Linux build"
    scripts/windows/compare-cli.sh "$build"
fi

echo "== packages"
scripts/windows/package.sh "$build"
if [ "$run_tests" = 1 ]; then
    echo "== the viewer from the portable folder, under wine"
    scripts/windows/check-viewer.sh "$build"
    echo "== the installer under wine"
    scripts/windows/check-installer.sh "$build"
fi
