; The Windows installer: the editor, orvo-tool and the libraries of one staged folder (STAGE), a Start-menu
; entry, and an uninstaller that removes exactly what the installer put in place (FILES lists it).
; No file association: the editor takes nothing from its command line.
; makensis -DVERSION=1.0 -DSTAGE=folder -DFILES=uninstall-list.nsh -DOUTFILE=orvo-1.0-setup.exe orvo.nsi
; A 64-bit installer, as the programs it carries: it runs where no 32-bit layer is installed.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "A3 SysEx Editor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvo"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Orvo"
RequestExecutionLevel admin

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext all
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\orvo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; File by file, never the whole folder: a user may have chosen a folder that holds other files too.
Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  Delete "${SHORTCUT}"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The profile of the user who uninstalls: the window's place and the recent files.
  SetShellVarContext current
  Delete "$APPDATA\orvo.INI"
SectionEnd
