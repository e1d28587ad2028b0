#!/usr/bin/env bash
# Makes the portable folder, its zip and the installer from a cross build:
#   package.sh BUILD_FOLDER
# leaves BUILD_FOLDER/dist/Brindle-<version>-win64/ (the two programs, the
# DLLs and plugins they load, README.txt, LICENSE.txt),
# Brindle-<version>-win64.zip of that folder, and
# Brindle-<version>-win64-setup.exe.
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$(cd "$1" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="Brindle-$version-win64"
dist="$build/dist"
folder="$dist/$name"
rm -rf "$dist"
mkdir -p "$folder/platforms" "$folder/styles"

mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
cp "$build/qt/brindle.exe" "$build/cli/brindle-cli.exe" "$folder/"
cp "$windows_prefix"/bin/Qt6{Core,Gui,Widgets}.dll "$folder/"
cp "$windows_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$windows_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
cp "$mingw_runtime"/{libstdc++-6,libgcc_s_seh-1}.dll \
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$folder/"
find "$folder" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded
# Notepad of every Windows version shows CR LF text.
sed "s/@VERSION@/$version/; s/\$/\r/" "$project_root/desktop/windows/README.txt" \
    >"$folder/README.txt"
sed 's/$/\r/' "$project_root/LICENSE" >"$folder/LICENSE.txt"

# Every file is named in the installer and again in its uninstaller, so the
# uninstaller removes exactly what was installed.
install_list="$build/installer-files.nsh"
uninstall_list="$build/uninstaller-files.nsh"
: >"$install_list"
: >"$uninstall_list"
(cd "$folder" && find . -type d ! -name .) | sed 's|^\./||' | sort | while read -r sub; do
    printf 'CreateDirectory "$INSTDIR\\%s"\n' "${sub//\//\\}" >>"$install_list"
done
(cd "$folder" && find . -type f) | sed 's|^\./||' | sort | while read -r file; do
    windows_name=${file//\//\\}
    printf 'File "/oname=%s" "%s"\n' "$windows_name" "$folder/$file" >>"$install_list"
    printf 'Delete "$INSTDIR\\%s"\n' "$windows_name" >>"$uninstall_list"
done
(cd "$folder" && find . -mindepth 1 -type d) | sed 's|^\./||' | sort -r | while read -r sub; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${sub//\//\\}" >>"$uninstall_list"
done

(cd "$dist" && zip -qr -X "$name.zip" "$name")
makensis -V2 -DVERSION="$version" -DDIST="$folder" -DOUTFILE="$dist/$name-setup.exe" \
    -DAPP_ICON="$project_root/desktop/icons/windows/org.brindleviewer.Brindle.ico" \
    -DFILE_ICON="$project_root/desktop/icons/windows/application-x-worms3d-xom.ico" \
    -DFILES="$install_list" -DUNFILES="$uninstall_list" \
    "$project_root/desktop/windows/brindle.nsi"
ls -l "$dist/$name.zip" "$dist/$name-setup.exe"
