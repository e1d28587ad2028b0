#!/usr/bin/env bash
# ctest's emulator for the Windows test suites: wine-run.sh, with the
# suite's output held until it ends. A GoogleTest suite always prints, so
# one that fails without a word was never started by wine (seen twice in 777
# starts in a new prefix): it is run again, at most twice, and said.
set -uo pipefail
wine_run="$(dirname "$0")/wine-run.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for attempt in 1 2 3; do
    status=0
    "$wine_run" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    if [ "$status" = 0 ] || [ -s "$scratch/out" ] || [ -s "$scratch/err" ] || [ "$attempt" = 3 ]; then
        break
    fi
    echo "wine-test: $(basename "$1") ended with status $status and no word: running it again" >&2
done
cat "$scratch/out"
cat "$scratch/err" >&2
exit "$status"
