; The Clipmaven installer for Windows (64-bit). Built by CMake:
;   makensis -DVERSION=<x.y.z> -DPUBLISHER=<name> -DTRAY=<mavtray.exe>
;            -DSETUP=<mavconf.exe> -DHELP=<help page> -DICON=<clipmaven.ico>
;            -DOUTFILE=<installer> clipmaven.nsi
; It installs for the current user only: no administrator rights needed.

!ifndef VERSION | PUBLISHER | TRAY | SETUP | HELP | ICON | OUTFILE
  !error "VERSION, PUBLISHER, TRAY, SETUP, HELP, ICON and OUTFILE must be defined"
!endif

!define APP "Clipmaven"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The hidden window that each program of Clipmaven has. WM_CLOSE to it ends
; the program through its own shutdown: the tray program takes its icon away.
!define APP_WINDOW_CLASS "Clipmaven.App"
; How long a program may take to end once asked, in milliseconds.
!define CLOSE_WAIT 15000

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

Name "${APP}"
Caption "${APP} ${VERSION} Setup"
UninstallCaption "${APP} ${VERSION} Uninstall"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${APP}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${APP} installer"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\mavtray.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run ${APP}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${APP} will be removed from the folder below. Your \
  settings file, $APPDATA\${APP}\settings.ini, is kept with your entries; delete it yourself if \
  you no longer want them."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; 1 once a running tray program has been closed: a silent installation
; starts the new one at its end, since no finish page offers to.
Var TrayWasRunning

; Closes the running programs of Clipmaven before their files are replaced
; or removed: asks first (a silent run does not ask), then asks each one in
; turn to close and waits until its process has ended. A program that does
; not end in time stops the installation: interactively the user may close
; it and retry; a silent run ends with exit code 2.
!macro CLOSE_RUNNING_PROGRAMS un question
; Sets TrayWasRunning when process $1 is a tray program (by its file name).
Function ${un}NoteTrayProgram
  Push $4
  Push $5
  ; PROCESS_QUERY_LIMITED_INFORMATION
  System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r1) p .r4'
  ${If} $4 P<> 0
    System::Call 'kernel32::QueryFullProcessImageNameW(p r4, i 0, w .r5, *i ${NSIS_MAX_STRLEN}) i'
    System::Call 'kernel32::CloseHandle(p r4)'
    ${GetFileName} $5 $5
    ; The comparison ignores letter case.
    ${If} $5 == "mavtray.exe"
      StrCpy $TrayWasRunning 1
    ${EndIf}
  ${EndIf}
  Pop $5
  Pop $4
FunctionEnd

Function ${un}CloseRunningPrograms
  FindWindow $0 "${APP_WINDOW_CLASS}"
  ${If} $0 == 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "${question}" /SD IDOK IDOK close
  Abort
close:
  FindWindow $0 "${APP_WINDOW_CLASS}"
  ${If} $0 == 0
    Return
  ${EndIf}
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1) i'
  Call ${un}NoteTrayProgram
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=${CLOSE_WAIT}
  ${If} $2 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r2, i ${CLOSE_WAIT}) i .r3'
    System::Call 'kernel32::CloseHandle(p r2)'
  ${Else}
    StrCpy $3 -1
  ${EndIf}
  ; 0: the process has ended; look for the next one.
  ${If} $3 == 0
    Goto close
  ${EndIf}
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "${APP} could not be closed. Close it yourself, then choose Retry." /SD IDCANCEL IDRETRY close
  SetErrorLevel 2
  Abort
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAMS "" \
  "${APP} is running. Choose OK to close it and go on with the installation, or Cancel to stop."
!insertmacro CLOSE_RUNNING_PROGRAMS "un." \
  "${APP} is running. Choose OK to close it and remove it, or Cancel to stop."

; Adds the size of one installed file, in KiB, to $R0.
!macro ADD_FILE_SIZE name
  ${GetSize} "$INSTDIR" "/M=${name} /S=0K /G=0" $R1 $R2 $R3
  IntOp $R0 $R0 + $R1
!macroend

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "${APP}"
  Call CloseRunningPrograms

  SetOutPath "$INSTDIR"
  File "/oname=mavtray.exe" "${TRAY}"
  File "/oname=mavconf.exe" "${SETUP}"
  File "/oname=clipmaven-help.html" "${HELP}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${APP}"
  CreateShortcut "$SMPROGRAMS\${APP}\${APP} Setup.lnk" "$INSTDIR\mavconf.exe" "" \
    "$INSTDIR\mavconf.exe" 0 SW_SHOWNORMAL "" "Add, edit and remove the entries of the ${APP} menu"
  CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\mavtray.exe" "" \
    "$INSTDIR\mavtray.exe" 0 SW_SHOWNORMAL "" \
    "Put the text of your files on the clipboard from the notification area"

  ; The tray program starts when the user logs on.
  WriteRegStr HKCU "${RUN_KEY}" "${APP}" '"$INSTDIR\mavtray.exe"'

  ; The entry in the list of installed programs.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mavtray.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, of the installed files only: the folder may hold others.
  StrCpy $R0 0
  !insertmacro ADD_FILE_SIZE "mavtray.exe"
  !insertmacro ADD_FILE_SIZE "mavconf.exe"
  !insertmacro ADD_FILE_SIZE "clipmaven-help.html"
  !insertmacro ADD_FILE_SIZE "uninstall.exe"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R0

  ; The user had the icon before a silent upgrade: it comes back, as the
  ; same user (the installer runs with the user's own rights).
  ${If} ${Silent}
  ${AndIf} $TrayWasRunning == 1
    Exec '"$INSTDIR\mavtray.exe"'
  ${EndIf}
SectionEnd

; Removes what the installer made, file by file: a folder chosen by the user
; may hold other files, which stay. The user's settings stay too.
Section "Uninstall"
  Call un.CloseRunningPrograms

  DeleteRegValue HKCU "${RUN_KEY}" "${APP}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  Delete "$SMPROGRAMS\${APP}\${APP} Setup.lnk"
  Delete "$SMPROGRAMS\${APP}\${APP}.lnk"
  RMDir "$SMPROGRAMS\${APP}"

  Delete "$INSTDIR\mavtray.exe"
  Delete "$INSTDIR\mavconf.exe"
  Delete "$INSTDIR\clipmaven-help.html"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
