#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as built for
# use (then checks what "cmake --install" installs), once more under
# AddressSanitizer and UndefinedBehaviorSanitizer; compiles a Release build,
# whose -O3 inlining shows warnings the others do not; then fuzzes the whole
# flow for a minute (a crash fails the run); last, builds Brindle for
# Windows and tests it under wine (scripts/build-windows.sh; Qt and the
# libraries for Windows are built once and kept in ~/.cache/brindle/).
# BRINDLE_SKIP_WINDOWS=1 leaves the Windows part out. Every build treats
# every warning of the strict set as an error.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/check-install.sh build

echo "== a Release build, compiled only: every warning of the strict set at -O3 is an error"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLE_WERROR=ON \
    "${launcher[@]}" >/dev/null
cmake --build build-release -j "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLE_SANITIZE=ON \
    -DBRINDLE_WERROR=ON -DBRINDLE_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== fuzzing the whole flow for 60 seconds"
scripts/fuzz.sh 60

if [ "${BRINDLE_SKIP_WINDOWS:-0}" != 1 ]; then
    echo "== Brindle for Windows"
    scripts/build-windows.sh
fi
