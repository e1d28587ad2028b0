; The Windows installer: per-user by default (no administrator rights
; needed), for all users on request; a Start-menu entry, the .xom file type
; with its icon and "Open with Brindle", and an uninstaller that takes back
; everything it added. /S installs and uninstalls silently; /AllUsers and
; /CurrentUser choose the mode on the command line.
;
; makensis -DVERSION=1.5 -DDIST=<portable folder> -DOUTFILE=<setup.exe>
;          -DAPP_ICON=<.ico> -DFILE_ICON=<.ico> -DFILES=<nsh> -DUNFILES=<nsh>
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

Name "Brindle"
OutFile "${OUTFILE}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey ProductName "Brindle"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "Brindle ${VERSION} setup"
VIAddVersionKey CompanyName "The Brindle developers"
VIAddVersionKey LegalCopyright "Copyright (c) 2026 The Brindle developers. MIT licence."

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brindle"
!define SETTINGS_KEY "Software\Brindle"
!define PROGID "Brindle.xom"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Brindle"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${SETTINGS_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${SETTINGS_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallDir"
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh

!define MUI_ICON "${APP_ICON}"
!define MUI_UNICON "${APP_ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\brindle.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Brindle"

!insertmacro MUI_PAGE_LICENSE "${DIST}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Brindle"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    File "/oname=xom-file.ico" "${FILE_ICON}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateShortcut "$SMPROGRAMS\Brindle.lnk" "$INSTDIR\brindle.exe"

    ; SHCTX is the current user's classes or the machine's, as the mode says.
    WriteRegStr SHCTX "Software\Classes\.xom" "" "${PROGID}"
    WriteRegStr SHCTX "Software\Classes\.xom\OpenWithProgids" "${PROGID}" ""
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Worms3D resources file"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\xom-file.ico"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell" "" "open"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open" "" "Open with Brindle"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\brindle.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\Applications\brindle.exe\SupportedTypes" ".xom" ""

    WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallMode" "$MultiUser.InstallMode"
    WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Brindle ${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The Brindle developers"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\brindle.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1

    ; Explorer shows the new file type's icon without a restart.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    !include "${UNFILES}"
    Delete "$INSTDIR\xom-file.ico"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\Brindle.lnk"

    ; .xom goes back to nobody only while it is still Brindle's: a program
    ; installed since may have taken it over.
    ReadRegStr $0 SHCTX "Software\Classes\.xom" ""
    StrCmp $0 "${PROGID}" 0 +2
        DeleteRegValue SHCTX "Software\Classes\.xom" ""
    DeleteRegValue SHCTX "Software\Classes\.xom\OpenWithProgids" "${PROGID}"
    DeleteRegKey /IfEmpty SHCTX "Software\Classes\.xom\OpenWithProgids"
    DeleteRegKey /IfEmpty SHCTX "Software\Classes\.xom"
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegKey SHCTX "Software\Classes\Applications\brindle.exe"
    DeleteRegKey SHCTX "${SETTINGS_KEY}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"

    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
