#!/usr/bin/env bash
# Installs Brindle with its installer under wine, silently, for the current
# user (the default) and then for all users; each time checks the files, the
# Start-menu entry, the .xom association and the entry in the installed
# programs, uninstalls silently and checks that everything the installer
# added is gone.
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

# check MODE ROOT FOLDER_VARIABLE: installs with /MODE, checks, uninstalls,
# checks again. ROOT is the registry root the mode writes to.
check() {
    local mode=$1 root=$2 folder=$3
    "$wine_run" "$setup" /S "/$mode"
    wait_for_wine
    local install_dir
    install_dir=$("$wine_run" winepath -u "$folder\\Brindle" | tr -d '\r')
    [ -f "$install_dir/brindle.exe" ] || fail "$mode: brindle.exe is not in $install_dir"
    [ -f "$install_dir/platforms/qwindows.dll" ] || fail "$mode: the platform plugin is missing"
    [ -f "$install_dir/Uninstall.exe" ] || fail "$mode: there is no uninstaller"
    local programs
    programs=$("$wine_run" cmd /c echo "$start_menu_variable" | tr -d '\r')
    [ "$mode" = AllUsers ] && programs=$("$wine_run" cmd /c echo %ProgramData% | tr -d '\r')
    local shortcut
    shortcut=$("$wine_run" winepath -u "$programs\\Microsoft\\Windows\\Start Menu\\Programs\\Brindle.lnk" | tr -d '\r')
    [ -f "$shortcut" ] || fail "$mode: no Start-menu entry at $shortcut"
    local classes="$root\\Software\\Classes"
    [ "$(reg_value "$classes\\.xom")" = "Brindle.xom" ] || fail "$mode: .xom is not associated"
    local command
    command=$(reg_value "$classes\\Brindle.xom\\shell\\open\\command")
    case "$command" in *brindle.exe*'"%1"') ;; *) fail "$mode: unexpected open command: $command" ;; esac
    [ "$(reg_value "$classes\\Brindle.xom\\shell\\open")" = "Open with Brindle" ] ||
        fail "$mode: the open verb is not named"
    [ -n "$(reg_value "$classes\\Brindle.xom\\DefaultIcon")" ] || fail "$mode: no file icon"
    local uninstall_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brindle"
    local uninstall
    uninstall=$(reg_value "$uninstall_key" UninstallString)
    [ -n "$uninstall" ] || fail "$mode: no entry in the installed programs"
    echo "$mode: installed in $install_dir, .xom associated, listed in the installed programs"

    "$wine_run" "$install_dir/Uninstall.exe" /S "/$mode"
    wait_for_wine
    [ ! -e "$install_dir" ] || fail "$mode: $install_dir is still there: $(ls -A "$install_dir")"
    [ ! -e "$shortcut" ] || fail "$mode: the Start-menu entry is still there"
    [ -z "$(reg_value "$classes\\.xom")" ] || fail "$mode: .xom is still associated"
    [ -z "$(reg_value "$classes\\Brindle.xom\\shell\\open\\command")" ] ||
        fail "$mode: the file type is still registered"
    [ -z "$(reg_value "$uninstall_key" UninstallString)" ] ||
        fail "$mode: still listed in the installed programs"
    echo "$mode: uninstalled: files, Start-menu entry, association and uninstall entry removed"
}

start_menu_variable=%APPDATA%
check CurrentUser HKCU "$("$wine_run" cmd /c echo %LOCALAPPDATA% | tr -d '\r')\\Programs"
check AllUsers HKLM "$("$wine_run" cmd /c echo %ProgramFiles% | tr -d '\r')"
rm -rf "$WINEPREFIX"
