; SPDX-License-Identifier: MIT
; The Windows installer: Zavit for the current user (the default, with no
; administrator's rights asked for) or for all users of the computer, with
; a Start-menu shortcut, an entry in "Apps & features" and an uninstaller
; that takes away everything the installer made. Built by packaging/windows/
; (make package ARCH=win64), which gives the version and the files:
;   makensis -DVERSION=1.0.0 -DFILES=<folder with Zavit.exe and LICENSE.txt>
;            -DOUTFILE=<setup.exe> [-DICON=<.ico>] zavit.nsi
; Command line of the installer and the uninstaller:
;   /S            silent
;   /CurrentUser  for the current user alone (the default), in
;                 %LOCALAPPDATA%\Programs\Zavit
;   /AllUsers     for all users, in Program Files\Zavit; needs an
;                 administrator's rights (run it from an administrator's
;                 prompt, or "Run as administrator")
; A 64-bit installer: Zavit is a 64-bit program, and a 64-bit installer
; writes the 64-bit views of Program Files and the registry without
; redirection.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!ifndef VERSION | FILES | OUTFILE
  !error "define VERSION, FILES and OUTFILE (see the head of this file)"
!endif

!define PUBLISHER "The Zavit developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zavit"

Name "Zavit"
OutFile "${OUTFILE}"
BrandingText "Zavit ${VERSION}"

; The mode, with MultiUser.nsh: the current user unless /AllUsers is given
; or, when the installer was started with an administrator's rights, chosen
; on its first page. No elevation is asked for (RequestExecutionLevel user):
; the installer of a per-user program should not need it.
!define MULTIUSER_EXECUTIONLEVEL Standard
!define MULTIUSER_EXECUTIONLEVEL_ALLUSERS  ; offer all users where the rights are there
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Zavit"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Zavit.exe"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The installer's own version resource.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey ProductName "Zavit"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "Zavit ${VERSION} Setup"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey LegalCopyright "MIT License"

; The mode's switch, for the uninstaller's command lines.
Var Mode

; /AllUsers without an administrator's rights ("Apps & features" starts the
; uninstaller so): PROGRAM again with them, which Windows asks the user for,
; while this one waits and then ends.
!macro ELEVATE_FOR_ALL_USERS UN PROGRAM
  ${${UN}GetParameters} $0
  ClearErrors
  ${${UN}GetOptions} $0 "/AllUsers" $1
  ${IfNot} ${Errors}
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      StrCpy $0 "/AllUsers"
      ${If} ${Silent}
        StrCpy $0 "$0 /S"
      ${EndIf}
      ExecShellWait "runas" "${PROGRAM}" "$0"
      Quit
    ${EndIf}
  ${EndIf}
!macroend

Function .onInit
  !insertmacro ELEVATE_FOR_ALL_USERS "" "$EXEPATH"
  !insertmacro MULTIUSER_INIT
FunctionEnd

; The uninstaller runs from a copy of itself in the temporary folder, so the
; one started again is the one in the installation's folder.
Function un.onInit
  !insertmacro ELEVATE_FOR_ALL_USERS "un." "$INSTDIR\Uninstall.exe"
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Zavit"
  SetOutPath "$INSTDIR"
  File "${FILES}\Zavit.exe"
  File "${FILES}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Zavit.lnk" "$INSTDIR\Zavit.exe" "" "$INSTDIR\Zavit.exe" 0

  StrCpy $Mode "/$MultiUser.InstallMode"
  ; SHCTX is HKLM for all users, HKCU for the current user.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Zavit"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\Zavit.exe$\",0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\" $Mode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Uninstall.exe$\" $Mode /S"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Exactly what the installer made, by name: a file of the user's own in the
; folder stays, and so does the folder then.
Section "Uninstall"
  Delete "$SMPROGRAMS\Zavit.lnk"
  Delete "$INSTDIR\Zavit.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
