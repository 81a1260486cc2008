; SPDX-License-Identifier: MIT
; The Windows installer: Zavit for the current user (the default, with no
; administrator's rights asked for) or for all users of the computer, with
; a Start-menu shortcut, an entry in "Apps & features" and an uninstaller
; that takes away everything the installer made. Built by packaging/windows/
; (make package ARCH=win64), which gives the version and the files:
;   makensis -DVERSION=1.0.0 "-DPUBLISHER=The Zavit developers" -DFILES=<folder with Zavit.exe and LICENSE.txt>
;            -DOUTFILE=<setup.exe> [-DICON=<.ico>] zavit.nsi
; Command line of the installer and the uninstaller:
;   /S            silent
;   /CurrentUser  for the current user alone (the default), in
;                 %LOCALAPPDATA%\Programs\Zavit
;   /AllUsers     for all users, in Program Files\Zavit; needs an
;                 administrator's rights (run it from an administrator's
;                 prompt, or "Run as administrator")
; Neither replaces nor removes a file of a Zavit that runs: they ask for it
; to be closed (Retry or Cancel) or, silently, end with exit code 2 and say
; why on their error output. A cancelled one ends with exit code 1. The
; uninstall entry's commands end with _?=<folder>: see un.onInit.
; A 64-bit installer: Zavit is a 64-bit program, and a 64-bit installer
; writes the 64-bit views of Program Files and the registry without
; redirection.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!ifndef VERSION | PUBLISHER | FILES | OUTFILE
  !error "define VERSION, PUBLISHER, FILES and OUTFILE (see the head of this file)"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zavit"
; Zavit holds a mutex of this name as long as it runs (ui/win32/main.cpp),
; in the session's own namespace.
!define RUNNING_MUTEX "Local\Zavit.Running"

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
!include WinCore.nsh

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
; A file that cannot be written stops the installation (Retry or Cancel)
; rather than being skipped with the old one left in place.
AllowSkipFiles off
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
; The uninstaller's own file, when it could not go yet: a copy of the
; uninstaller removes it, and the folder, once this one has ended.
Var Leftover

; FAIL CODE MESSAGE: the installation ends with exit code CODE and MESSAGE,
; which goes into its details and to its error output: a silent one started
; from a prompt or a script has one, where the message shows; elsewhere
; writing it does nothing.
!macro FAIL CODE MESSAGE
  StrCpy $R0 "${MESSAGE}"
  DetailPrint $R0
  StrCpy $R0 "$R0$\r$\n"
  System::Call "kernel32::GetStdHandle(i -12) p .R1"
  System::Call "kernel32::lstrlenA(m R0) i .R2"
  System::Call "kernel32::WriteFile(p R1, m R0, i R2, *i .R2, p 0)"
  SetErrorLevel ${CODE}
  Abort
!macroend

; ZAVIT_CLOSED VERB: returns once no Zavit runs in this session (the mutex
; that it holds is gone), having asked for it to be closed; ends the
; installation when the user cancels (exit code 1) or, when silent, at once
; (exit code 2). VERB says what waits: "install" or "uninstall".
!macro ZAVIT_CLOSED VERB
  ${Do}
    System::Call "kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w '${RUNNING_MUTEX}') p .R0"
    ${If} $R0 P= 0
      ${Break}
    ${EndIf}
    System::Call "kernel32::CloseHandle(p R0)"
    ${If} ${Silent}
      !insertmacro FAIL 2 "Zavit is running: close it, then ${VERB} again. Nothing was changed."
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION|MB_TOPMOST|MB_SETFOREGROUND "Zavit is running. Close it, then click Retry to ${VERB} Zavit, or Cancel to leave it as it is." IDRETRY`
      !insertmacro FAIL 1 "Cancelled: Zavit is running. Nothing was changed."
    ${EndIf}
  ${Loop}
!macroend

; HELD VERB FILE: FILE has stayed in use for two seconds, held by a Zavit
; that another user runs, say: asks to retry, or ends the installation as
; ZAVIT_CLOSED does.
!macro HELD VERB FILE
  ${If} ${Silent}
    !insertmacro FAIL 2 "${FILE} is in use, by a Zavit that another user runs, say: close it, then ${VERB} again. Nothing was changed."
  ${EndIf}
  ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION|MB_TOPMOST|MB_SETFOREGROUND "${FILE} is in use, by a Zavit that another user runs, say. Close it, then click Retry to ${VERB} Zavit, or Cancel to leave it as it is." IDRETRY`
    !insertmacro FAIL 1 "Cancelled: ${FILE} is in use. Nothing was changed."
  ${EndIf}
!macroend

; /AllUsers without an administrator's rights ("Apps & features" starts the
; uninstaller so): PROGRAM again with them and MORE on its command line,
; which Windows asks the user for, while this one waits and then ends with
; its exit code (1 if the user declines).
!macro ELEVATE_FOR_ALL_USERS UN PROGRAM MORE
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
      StrCpy $0 "$0${MORE}"
      StrCpy $1 "${PROGRAM}"
      ; A SHELLEXECUTEINFOW that keeps the process's handle
      ; (SEE_MASK_NOCLOSEPROCESS); the two int fields after nShow and
      ; dwHotKey are the 64-bit layout's padding.
      System::Call "*(i 112, i 0x40, p 0, w 'runas', w r1, w r0, p 0, i ${SW_SHOWNORMAL}, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r2"
      System::Call "shell32::ShellExecuteExW(p r2) i .r3"
      StrCpy $4 1
      ${If} $3 <> 0
        System::Call "*$2(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r3)"
        System::Call "kernel32::WaitForSingleObject(p r3, i ${INFINITE})"
        System::Call "kernel32::GetExitCodeProcess(p r3, *i .r4)"
        System::Call "kernel32::CloseHandle(p r3)"
      ${EndIf}
      System::Free $2
      SetErrorLevel $4
      Quit
    ${EndIf}
  ${EndIf}
!macroend

Function .onInit
  !insertmacro ELEVATE_FOR_ALL_USERS "" "$EXEPATH" ""
  !insertmacro MULTIUSER_INIT
FunctionEnd

; The uninstaller runs in the installation's folder when its command line
; ends with _?=FOLDER, as the uninstall entry's does: then the one who
; started it gets its exit code. (Without it, the NSIS uninstaller starts a
; copy of itself in the temporary folder with that and ends at once, with
; exit code 0.) Started again for all users, it runs so too.
Function un.onInit
  ${un.GetParameters} $0
  ClearErrors
  ${un.GetOptions} $0 "/Leftover" $1
  ${IfNot} ${Errors}
    ; A copy of an uninstaller that has ended, from the temporary folder:
    ; its file, which it could not remove as it ran, and then the folder,
    ; if it is empty. This copy is left to the next restart (where there
    ; are the rights to ask for that) or to the temporary folder's cleaning.
    ${For} $1 1 300
      Delete "$INSTDIR\Uninstall.exe"
      ${IfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
        ${Break}
      ${EndIf}
      Sleep 100
    ${Next}
    RMDir "$INSTDIR"
    Delete /REBOOTOK "$EXEPATH"
    RMDir /REBOOTOK "$EXEDIR"
    Quit
  ${EndIf}
  !insertmacro ELEVATE_FOR_ALL_USERS "un." "$INSTDIR\Uninstall.exe" " _?=$INSTDIR"
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Zavit"
  ; Nothing is written while Zavit runs, which would leave the old program
  ; in place behind a successful installation; nor while another session's
  ; Zavit holds Zavit.exe (opened for writing here, and not changed).
  !insertmacro ZAVIT_CLOSED "install"
  ${If} ${FileExists} "$INSTDIR\Zavit.exe"
    StrCpy $R3 0
    ${Do}
      ClearErrors
      FileOpen $R4 "$INSTDIR\Zavit.exe" a
      ${IfNot} ${Errors}
        FileClose $R4
        ${Break}
      ${EndIf}
      IntOp $R3 $R3 + 1
      ${If} $R3 >= 20
        !insertmacro HELD "install" "$INSTDIR\Zavit.exe"
        StrCpy $R3 0
      ${EndIf}
      Sleep 100
    ${Loop}
  ${EndIf}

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
  ; _?= last: the uninstaller runs in place, and its caller gets its exit code.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\" $Mode _?=$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Uninstall.exe$\" $Mode /S _?=$INSTDIR"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Exactly what the installer made, by name: a file of the user's own in the
; folder stays, and so does the folder then. Nothing goes while Zavit runs,
; and Zavit.exe goes first: unless it could be removed, the rest stays,
; the uninstall entry too, and the uninstaller fails.
Section "Uninstall"
  !insertmacro ZAVIT_CLOSED "uninstall"
  StrCpy $R3 0
  ${Do}
    Delete "$INSTDIR\Zavit.exe"
    ${IfNot} ${FileExists} "$INSTDIR\Zavit.exe"
      ${Break}
    ${EndIf}
    IntOp $R3 $R3 + 1
    ${If} $R3 >= 20
      !insertmacro HELD "uninstall" "$INSTDIR\Zavit.exe"
      StrCpy $R3 0
    ${EndIf}
    Sleep 100
  ${Loop}
  Delete "$SMPROGRAMS\Zavit.lnk"
  Delete "$INSTDIR\LICENSE.txt"
  ; The uninstaller's own file is in use when it runs in place: a copy
  ; removes it once this one has ended (un.onUninstSuccess).
  Delete "$INSTDIR\Uninstall.exe"
  ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
    StrCpy $Leftover "$INSTDIR\Uninstall.exe"
  ${EndIf}
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; After the uninstaller's window has closed, and silently as it ends.
Function un.onUninstSuccess
  ${If} $Leftover != ""
    GetTempFileName $0
    Delete $0
    CreateDirectory $0
    CopyFiles /SILENT "$EXEPATH" "$0\Uninstall.exe"
    Exec '"$0\Uninstall.exe" /Leftover _?=$INSTDIR'
  ${EndIf}
FunctionEnd
