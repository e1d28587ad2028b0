#!/usr/bin/env bash
# Runs brindle-cli.exe under wine and the Linux brindle-cli side by side on
# the sample and on the test containers (the fuzz seeds: every detail kind,
# pictures of both depths, damaged layouts) and compares what they print,
# their exit statuses and the files they write, byte for byte.
#   compare-cli.sh WINDOWS_BUILD [LINUX_BUILD]
# LINUX_BUILD (default: build) is configured and its brindle-cli built when
# it is missing.
set -euo pipefail
source "$(dirname "$0")/common.sh"
windows_build=$(cd "$1" && pwd)
linux_build="${2:-$project_root/build}"

if [ ! -x "$linux_build/cli/brindle-cli" ] || [ ! -x "$linux_build/testing/brindle-fuzz-seeds" ]; then
    cmake -S "$project_root" -B "$linux_build" -G Ninja >/dev/null
    cmake --build "$linux_build" -j "$jobs" --target brindle-cli brindle-fuzz-seeds
fi
linux_cli="$linux_build/cli/brindle-cli"
windows_cli="$windows_build/cli/brindle-cli.exe"
wine_run="$project_root/scripts/windows/wine-run.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/linux" "$work/windows"
cp "$project_root/samples/sample.xom" "$work/corpus/"
"$linux_build/testing/brindle-fuzz-seeds" "$work/corpus" >/dev/null

compared=0
differences=0
restarts=0
# brindle-cli never fails without saying why, so a failure with nothing on
# either stream is wine failing to start it (seen twice in 777 starts in a
# new prefix, and never again on the same lines): it is run again, up to
# twice, and counted.
run_windows() {
    local attempt
    for attempt in 1 2 3; do
        (cd "$work/windows" && LC_ALL=C "$wine_run" "$windows_cli" "$@" >stdout 2>stderr; echo $? >status) || true
        if [ "$(cat "$work/windows/status")" = 0 ] || [ -s "$work/windows/stdout" ] ||
            [ -s "$work/windows/stderr" ] || [ "$attempt" = 3 ]; then
            return
        fi
        restarts=$((restarts + 1))
        echo "wine ended brindle-cli.exe $* with status $(cat "$work/windows/status") and no word: run again"
        rm -rf "$work/windows/out" "$work"/windows/out.*
    done
}
# Runs one command line in both worlds, each in a folder of its own with the
# containers at ../corpus, and compares output, errors, status and files.
both() {
    local label=$1
    shift
    rm -rf "$work/linux/out" "$work/windows/out" "$work"/{linux,windows}/out.*
    (cd "$work/linux" && LC_ALL=C "$linux_cli" "$@" >stdout 2>stderr; echo $? >status) || true
    run_windows "$@"
    compared=$((compared + 1))
    if ! diff -r --exclude=corpus "$work/linux" "$work/windows" >"$work/difference"; then
        differences=$((differences + 1))
        echo "differs: $label: brindle-cli $*"
        head -n 20 "$work/difference"
    fi
}

"$wine_run" cmd /c exit >/dev/null 2>&1 || true # starts the wine prefix once
for container in "$work"/corpus/*.xom; do
    file="../corpus/$(basename "$container")"
    for command in tree strings details status; do
        both "$command" "$command" "$file"
        both "$command --json" "$command" "$file" --json
    done
    nodes=$("$linux_cli" tree "$container" 2>/dev/null | wc -l || true)
    limit=$nodes
    [ "$(basename "$container")" = sample.xom ] || [ "$limit" -le 6 ] || limit=6
    for ((node = 0; node < limit; node++)); do
        both "show" show "$file" "$node"
        both "show --json" show "$file" "$node" --json
        both "save-bin" save-bin "$file" "$node" out.bin
        both "save-tga" save-tga "$file" "$node" out.tga
        both "inspect" inspect "$file" "$node" 0
        both "inspect --json" inspect "$file" "$node" 0x3 --json
    done
    both "extract" extract "$file" out
    both "extract --png" extract "$file" out --png
    both "thumbnail" thumbnail "$file" out.png 64
done
both "find" find --regex 'a.*' ../corpus/sample.xom
both "diff" diff ../corpus/sample.xom "../corpus/$(ls "$work/corpus" | grep -v '^sample.xom$' | head -n 1)"

echo "brindle-cli.exe against brindle-cli: $compared command lines, $differences differ"
[ "$differences" -eq 0 ]
