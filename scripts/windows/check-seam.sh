#!/usr/bin/env bash
# Checks the Win32 side of the platform seam under wine where a Windows test
# program cannot set the stage itself: wine shows a Unix link to a folder as
# a reparse point, but cannot make one (nor a junction), and a small full
# disk can only be mounted from outside. Each check runs brindle-cli.exe
# against what this script prepares.
#   check-seam.sh WINDOWS_BUILD
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$(cd "$1" && pwd)
cli="$build/cli/brindle-cli.exe"
wine_run="$project_root/scripts/windows/wine-run.sh"
sample="$project_root/samples/sample.xom"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "seam check: $*" >&2
    exit 1
}
status_of() { "$@" >"$work/stdout" 2>"$work/stderr" && echo 0 || echo $?; }
temporaries() { find "$1" -name '.brindle-*' | wc -l; }

# A link where a type folder goes is refused, and nothing lands where it
# leads.
mkdir -p "$work/outside" "$work/out"
ln -s "$work/outside" "$work/out/XImage"
status=$(status_of "$wine_run" "$cli" extract "$sample" "$work/out")
[ "$status" = 1 ] || fail "extract over a linked type folder ended with status $status"
grep -q 'XImage": Is a symbolic link' "$work/stderr" || fail "no refusal: $(cat "$work/stderr")"
[ -z "$(ls -A "$work/outside")" ] || fail "extract wrote through a link: $(ls "$work/outside")"
[ -f "$work/out/XMesh/mesh01_(0).bin" ] || fail "extract stopped at the refused folder"
echo "a link in place of a type folder: refused, nothing written through it"

# The folder named on the command line may itself be reached through a
# link, as on Linux.
ln -s "$work/out" "$work/linked-out"
status=$(status_of "$wine_run" "$cli" extract "$sample" "$work/linked-out")
[ "$status" = 1 ] || fail "extract through a linked DIR ended with status $status"
echo "DIR given through a link: used"

# A read-only file is not replaced by a save.
printf 'kept' >"$work/read-only.bin"
chmod 444 "$work/read-only.bin"
status=$(status_of "$wine_run" "$cli" save-bin "$sample" 4 "$work/read-only.bin")
[ "$status" = 1 ] || fail "a save over a read-only file ended with status $status"
[ "$(cat "$work/read-only.bin")" = kept ] || fail "a read-only file was replaced"
echo "a read-only file: not replaced"

# A FIFO is refused at once, never waited on.
mkfifo "$work/pipe.xom"
status=$(BRINDLE_WINE_TIMEOUT=20 status_of "$wine_run" "$cli" tree "$work/pipe.xom")
[ "$status" = 1 ] || fail "reading a FIFO ended with status $status"
grep -q 'not a regular file' "$work/stderr" || fail "FIFO: $(cat "$work/stderr")"
echo "a FIFO: refused without waiting"

# A full disk stops extraction at once, and leaves no temporary file. The
# small disk is mounted in a mount namespace of its own, with a wine prefix
# of its own so that its wine server runs in there too.
if unshare --mount --propagation private true 2>/dev/null; then
    mkdir -p "$work/disk"
    status=$(WINEPREFIX="$work/prefix" unshare --mount --propagation private bash -c '
        mount -t tmpfs -o size=64k tmpfs "$1" || exit 99
        "$2" "$3" extract "$4" "$1/out" >"$5/stdout" 2>"$5/stderr"
        status=$?
        find "$1" -name ".brindle-*" >"$5/temporaries"
        exit $status' _ "$work/disk" "$wine_run" "$cli" "$sample" "$work" && echo 0 || echo $?)
    [ "$status" != 99 ] || fail "could not mount a small disk"
    [ "$status" = 1 ] || fail "extract onto a full disk ended with status $status"
    [ "$(grep -c 'Cannot write' "$work/stderr")" = 1 ] ||
        fail "the run did not stop at the first full write: $(cat "$work/stderr")"
    [ ! -s "$work/temporaries" ] || fail "temporary files left: $(cat "$work/temporaries")"
    echo "a full disk: stopped at the first file that did not fit, no temporary file left"
else
    echo "a full disk: not checked (this machine cannot make a mount namespace)"
fi
