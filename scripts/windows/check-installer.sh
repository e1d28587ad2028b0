#!/usr/bin/env bash
# Installs Brindle with its installer under wine, silently, for the current
# user; checks the files, the Start-menu entry, the .xom association and
# the entry in the installed programs; then uninstalls silently and checks
# that everything the installer added is gone.
#   check-installer.sh WINDOWS_BUILD
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup="$build/dist/Brindle-$version-win64-setup.exe"
wine_run="$project_root/scripts/windows/wine-run.sh"

# A prefix of its own, so nothing of an earlier install counts.
export WINEPREFIX="$cache_root/wineprefix-installer"
rm -rf "$WINEPREFIX"
fail() {
    echo "installer check: $*" >&2
    exit 1
}
reg_value() { # KEY [VALUE]: the data, or nothing when it is not there
    local query=(reg query "$1")
    if [ -n "${2:-}" ]; then query+=(/v "$2"); else query+=(/ve); fi
    "$wine_run" "${query[@]}" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*[[:space:]]*//p'
}
wait_for_wine() { WINEPREFIX="$WINEPREFIX" wineserver -w; }

"$wine_run" "$setup" /S
wait_for_wine
local_appdata=$("$wine_run" cmd /c echo %LOCALAPPDATA% | tr -d '\r')
install_dir=$("$wine_run" winepath -u "$local_appdata\\Programs\\Brindle" | tr -d '\r')
[ -f "$install_dir/brindle.exe" ] || fail "brindle.exe is not in $install_dir"
[ -f "$install_dir/platforms/qwindows.dll" ] || fail "the platform plugin is missing"
[ -f "$install_dir/Uninstall.exe" ] || fail "there is no uninstaller"
start_menu=$("$wine_run" cmd /c echo %APPDATA% | tr -d '\r')
shortcut=$("$wine_run" winepath -u "$start_menu\\Microsoft\\Windows\\Start Menu\\Programs\\Brindle.lnk" | tr -d '\r')
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
[ "$(reg_value 'HKCU\Software\Classes\.xom')" = "Brindle.xom" ] || fail ".xom is not associated"
command=$(reg_value 'HKCU\Software\Classes\Brindle.xom\shell\open\command')
case "$command" in *brindle.exe*'"%1"') ;; *) fail "unexpected open command: $command" ;; esac
[ "$(reg_value 'HKCU\Software\Classes\Brindle.xom\shell\open')" = "Open with Brindle" ] ||
    fail "the open verb is not named"
[ -n "$(reg_value 'HKCU\Software\Classes\Brindle.xom\DefaultIcon')" ] || fail "no file icon"
[ -n "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brindle' UninstallString)" ] ||
    fail "no entry in the installed programs"
echo "installed for the current user in $install_dir, .xom associated"

"$wine_run" "$install_dir/Uninstall.exe" /S
wait_for_wine
[ ! -e "$install_dir" ] || fail "$install_dir is still there: $(ls -A "$install_dir")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -z "$(reg_value 'HKCU\Software\Classes\.xom')" ] || fail ".xom is still associated"
[ -z "$(reg_value 'HKCU\Software\Classes\Brindle.xom\shell\open\command')" ] ||
    fail "the file type is still registered"
[ -z "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brindle' UninstallString)" ] ||
    fail "still listed in the installed programs"
echo "uninstalled: files, Start-menu entry, association and uninstall entry removed"
rm -rf "$WINEPREFIX"
