; SPDX-License-Identifier: MIT
; The Windows installer: installs chrovant.exe for the current user, without
; administrator rights, with a Start-menu entry and an uninstaller that
; Windows' list of programs shows. tools/build-windows passes VERSION,
; SOURCE (the folder holding chrovant.exe, LICENSE.txt, NOTICES.txt and
; README.txt), ICON and OUTFILE.
Unicode true
; The 64-bit stubs: the program is 64-bit, and a 64-bit-only Wine runs no
; 32-bit installer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"

!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\Chrovant"

Name "Chrovant ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Chrovant"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\chrovant.exe"
; The program's licence and those of the Qt and runtime parts it contains.
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\NOTICES.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "Chrovant"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "Chrovant ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "Copyright (c) 2026 ChrovantProject contributors"

; What the first install makes that may not have been there, for the
; uninstaller to take away again: the topmost of the folders it creates (the
; install folder, or above it, such as Programs in a new user's
; AppData\Local), and the key of the list of programs.
Function recordWhatTheInstallMakes
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        Return
    ${EndIf}
    StrCpy $0 "$INSTDIR"
    StrCpy $1 ""
    ${Do}
        ${If} $0 == ""
        ${OrIf} ${FileExists} "$0\*.*"
            ${ExitDo}
        ${EndIf}
        StrCpy $1 "$0"
        ${GetParent} "$0" $0
    ${Loop}
    ClearErrors
    EnumRegKey $2 HKCU "${UNINSTALL_PARENT}" 0
    ${If} ${Errors}
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" "MadeUninstallKey" 1
    ${EndIf}
    ${If} $1 != ""
        WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" "$1"
    ${EndIf}
FunctionEnd

Section "Chrovant"
    Call recordWhatTheInstallMakes
    SetOutPath "$INSTDIR"
    File "${SOURCE}\chrovant.exe"
    File "${SOURCE}\LICENSE.txt"
    File "${SOURCE}\NOTICES.txt"
    File "${SOURCE}\README.txt"
    CreateShortcut "$SMPROGRAMS\Chrovant.lnk" "$INSTDIR\chrovant.exe" "" "$INSTDIR\chrovant.exe" 0
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Chrovant"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\chrovant.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "ChrovantProject contributors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://github.com/chrovant/chrovant"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KB, as the list of programs shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there: a folder the user chose keeps the rest,
; and a folder or key it made goes only when nothing else is left in it.
Section "Uninstall"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "MadeFolder"
    ReadRegDWORD $2 HKCU "${UNINSTALL_KEY}" "MadeUninstallKey"
    Delete "$SMPROGRAMS\Chrovant.lnk"
    Delete "$INSTDIR\chrovant.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\NOTICES.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ${If} $1 != ""
        StrCpy $0 "$INSTDIR"
        ${Do}
            ${If} $0 == $1
            ${OrIf} $0 == ""
                ${ExitDo}
            ${EndIf}
            ${GetParent} "$0" $0
            RMDir "$0"
        ${Loop}
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${If} $2 == 1
        DeleteRegKey /ifempty HKCU "${UNINSTALL_PARENT}"
    ${EndIf}
SectionEnd
