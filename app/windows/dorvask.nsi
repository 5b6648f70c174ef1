; SPDX-FileCopyrightText: 2026 Dorvask developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Windows installer, in Russian. Installs for the current user (into
; %LOCALAPPDATA%\Programs) or for all users (into Program Files), with a
; Start-menu shortcut and one entry in Apps & features; /S installs
; silently, /CurrentUser and /AllUsers choose the mode without asking, /D=
; (last, unquoted) the folder. An upgrade goes where the installed copy is,
; in its mode. Exit codes: 0 done, 1 cancelled, 2 a file could not be
; written or removed, 3 Dorvask is running from the folder (nothing was
; changed). The uninstaller removes what was installed and nothing else.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0.2 -DVERSION_RECORD=1.0.0.2
;   -DPUBLISHER=... -DSOURCE_URL=... -DFILES=folder-with-the-files
;   -DICON=dorvask.ico -DSIZE_KB=... -DOUTFILE=dorvask-1.0.2-setup.exe
;   dorvask.nsi
; (scripts/windows/make-installer.sh)

; A 64-bit installer for a 64-bit program: it runs on the Windows the
; program runs on, and needs no 32-bit layer (Wine's included).
Target amd64-unicode
; (The installers that only the tests run are packed faster: -DCOMPRESSOR=zlib.)
!ifndef COMPRESSOR
  !define COMPRESSOR "/SOLID lzma"
!endif
SetCompressor ${COMPRESSOR}
; A file that cannot be written ends the install (exit code 2); it is never
; skipped, which would leave an old program under a new version.
AllowSkipFiles off

!define APP_NAME "Дорваск"
!define APP_KEY "Dorvask"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP_KEY}"
!define MULTIUSER_USE_PROGRAMFILES64
; An installed copy decides: without a switch, its mode is taken (for an
; administrator too), and in either mode its folder.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; ...unless the command line chose the folder, /D=, which the mode would
; otherwise overwrite; the uninstaller acts on the folder it stands in.
!define MULTIUSER_INSTALLMODE_FUNCTION KeepChosenFolder
!define MULTIUSER_INSTALLMODE_UNFUNCTION un.KeepOwnFolder
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION_RECORD}"
VIFileVersion "${VERSION_RECORD}"
VIAddVersionKey /LANG=1049 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы ${APP_NAME}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION_RECORD}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION_RECORD}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
; The address on a line of its own: the label holds two.
!define MUI_LICENSEPAGE_TEXT_TOP "Исходный код этой версии и Qt внутри неё:$\r$\n${SOURCE_URL}"
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\dorvask.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The exit codes besides NSIS's own 0 (done) and 1 (cancelled).
!define EXIT_FILE_FAILED 2
!define EXIT_RUNNING 3

Var ChosenFolder    ; /D=, or empty
Var OwnFolder       ; the uninstaller's folder
Var OldFolder       ; where the copy being replaced is

Function KeepChosenFolder
  ${If} $ChosenFolder != ""
    StrCpy $INSTDIR $ChosenFolder
  ${EndIf}
FunctionEnd

Function un.KeepOwnFolder
  StrCpy $INSTDIR $OwnFolder
FunctionEnd

; Waits until no Dorvask runs from the folder on the stack. Windows holds
; the file of a running program: it cannot be opened for writing, and needs
; nothing from the program to tell. A read-only file cannot be opened
; either; it is left to the copying, which says so. Silent, or cancelled:
; the end, with nothing changed.
!macro WAIT_UNTIL_NOT_RUNNING PREFIX
Function ${PREFIX}WaitUntilNotRunning
  Exch $0
  Push $1
  ${Do}
    ${IfNot} ${FileExists} "$0\dorvask.exe"
      ${Break}
    ${EndIf}
    System::Call 'kernel32::GetFileAttributesW(w "$0\dorvask.exe") i .r1'
    IntOp $1 $1 & 1  ; FILE_ATTRIBUTE_READONLY
    ${If} $1 <> 0
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $1 "$0\dorvask.exe" a
    ${IfNot} ${Errors}
      FileClose $1
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${APP_NAME} запущен из папки $0.$\r$\nЗакройте его и нажмите «Повтор»." IDRETRY retry
    SetErrorLevel ${EXIT_RUNNING}
    Quit
    retry:
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_NOT_RUNNING ""
!insertmacro WAIT_UNTIL_NOT_RUNNING "un."

!macro FAILED TEXT
  SetErrorLevel ${EXIT_FILE_FAILED}
  MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
  Abort "${TEXT}"
!macroend

Function .onInit
  ; NSIS has put /D= into $INSTDIR already; without it, $INSTDIR is empty.
  StrCpy $ChosenFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  StrCpy $OwnFolder $INSTDIR
  !insertmacro MULTIUSER_UNINIT
  ; Started from its own folder, without /CurrentUser, the uninstaller would
  ; take the mode of an administrator and miss the user's shortcut and
  ; entry: the entry that names its folder tells which install it belongs to.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $OwnFolder
    Call un.MultiUser.InstallMode.CurrentUser
  ${ElseIf} $1 == $OwnFolder
  ${AndIf} $MultiUser.InstallMode != AllUsers
  ${AndIf} $MultiUser.Privileges == Admin
    Call un.MultiUser.InstallMode.AllUsers
  ${EndIf}
FunctionEnd

Section "${APP_NAME}"
  ; Nothing changes while the program runs, here or where the copy being
  ; replaced is (a /D= elsewhere moves it).
  ReadRegStr $OldFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $OldFolder == $INSTDIR
    StrCpy $OldFolder ""
  ${EndIf}
  Push $INSTDIR
  Call WaitUntilNotRunning
  ${If} $OldFolder != ""
    Push $OldFolder
    Call WaitUntilNotRunning
  ${EndIf}

  ; Until every file is in place the entry names no version: an install
  ; that stopped half-way never passes for the old one or the new one.
  DeleteRegValue SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  SetOutPath "$INSTDIR"
  File "${FILES}\dorvask.exe"
  File "${FILES}\LICENSE.txt"
  File "${FILES}\THIRD-PARTY-NOTICES.txt"
  File "${FILES}\FONTS-LICENSE.txt"
  File "${FILES}\README.txt"
  ClearErrors
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\dorvask.exe" "" "$INSTDIR\dorvask.exe" 0
  ${If} ${Errors}
    !insertmacro FAILED "Не удалось записать uninstall.exe или ярлык в меню «Пуск». Запустите установку ещё раз."
  ${EndIf}

  ; Apps & features. The uninstaller is told the mode it was installed in.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\dorvask.exe$\",0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\" /$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /$MultiUser.InstallMode /S"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

  ; A copy that moved leaves nothing behind in its old folder.
  ${If} $OldFolder != ""
    ClearErrors
    Delete "$OldFolder\dorvask.exe"
    Delete "$OldFolder\LICENSE.txt"
    Delete "$OldFolder\THIRD-PARTY-NOTICES.txt"
    Delete "$OldFolder\FONTS-LICENSE.txt"
    Delete "$OldFolder\README.txt"
    Delete "$OldFolder\uninstall.exe"
    RMDir "$OldFolder"
    ${If} ${Errors}
      SetErrorLevel ${EXIT_FILE_FAILED}
      MessageBox MB_OK|MB_ICONEXCLAMATION "${APP_NAME} установлен в $INSTDIR, но из $OldFolder не всё удалось удалить." /SD IDOK
    ${EndIf}
  ${EndIf}

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
SectionEnd

Section "Uninstall"
  Push $INSTDIR
  Call un.WaitUntilNotRunning

  ; The program first: if it cannot go, nothing else goes either.
  ClearErrors
  Delete "$INSTDIR\dorvask.exe"
  ${If} ${Errors}
    !insertmacro FAILED "Не удалось удалить $INSTDIR\dorvask.exe. Ничего не изменено."
  ${EndIf}
  ; The entry and the shortcut, if they are this folder's.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIf} $0 == $INSTDIR
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  ${EndIf}
  ClearErrors
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\FONTS-LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  ${If} ${Errors}
    SetErrorLevel ${EXIT_FILE_FAILED}
    MessageBox MB_OK|MB_ICONEXCLAMATION "Программа удалена, но не все файлы в $INSTDIR удалось удалить." /SD IDOK
  ${EndIf}
  ; Run in place (_?=), the uninstaller cannot remove itself.
  Delete "$INSTDIR\uninstall.exe"
  ; Only if empty: whatever else the user put there stays.
  RMDir "$INSTDIR"
SectionEnd
