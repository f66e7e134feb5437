; The Windows installer: the editor, orvo-tool and the libraries of one staged folder (STAGE), a Start-menu
; entry, .syx files offered to the editor, and an uninstaller that removes exactly what the installer put in
; place (FILES lists it).
; makensis -DVERSION=1.0 -DSTAGE=folder -DFILES=uninstall-list.nsh -DOUTFILE=orvo-1.0-setup.exe orvo.nsi
; A 64-bit installer, as the programs it carries: it runs where no 32-bit layer is installed.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "A3 SysEx Editor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvo"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define START_FOLDER "%USERPROFILE%\Documents"
; The editor's own file type, under the registry name of its document template.
!define PROGID "Orvo.Document"
!define CLASSES "Software\Classes"
!define SHCNE_ASSOCCHANGED 0x08000000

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
  ; The shortcut's working folder is the folder the editor starts in, where its holding file and hex listing
  ; go: the documents of whoever starts it (the shell expands the variable), never the program's own folder.
  StrCpy $OUTDIR "${START_FOLDER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\orvo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  Call RegisterDumpType
SectionEnd

; .syx files get the editor in "Open with"; it becomes their default program only where none other is.
Function RegisterDumpType
  WriteRegStr HKLM "${CLASSES}\${PROGID}" "" "Orvo Document"
  WriteRegStr HKLM "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\orvo.exe,0"
  WriteRegStr HKLM "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\orvo.exe" "%1"'
  WriteRegStr HKLM "${CLASSES}\Applications\orvo.exe\shell\open\command" "" '"$INSTDIR\orvo.exe" "%1"'
  WriteRegStr HKLM "${CLASSES}\Applications\orvo.exe\SupportedTypes" ".syx" ""
  WriteRegStr HKLM "${CLASSES}\.syx\OpenWithProgids" "${PROGID}" ""
  ReadRegStr $0 HKCR ".syx" ""
  StrCmp $0 "" 0 +2
  WriteRegStr HKLM "${CLASSES}\.syx" "" "${PROGID}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
FunctionEnd

; What RegisterDumpType wrote, and no more: a default that another program has taken since stays its own.
Function un.UnregisterDumpType
  ReadRegStr $0 HKLM "${CLASSES}\.syx" ""
  StrCmp $0 "${PROGID}" 0 +2
  DeleteRegValue HKLM "${CLASSES}\.syx" ""
  DeleteRegValue HKLM "${CLASSES}\.syx\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "${CLASSES}\.syx\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "${CLASSES}\.syx"
  DeleteRegKey HKLM "${CLASSES}\Applications\orvo.exe"
  DeleteRegKey HKLM "${CLASSES}\${PROGID}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
FunctionEnd

; File by file, never the whole folder: a user may have chosen a folder that holds other files too.
Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  Delete "${SHORTCUT}"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Call un.UnregisterDumpType
  ; The profile of the user who uninstalls: the window's place and the recent files.
  SetShellVarContext current
  Delete "$APPDATA\orvo.INI"
  ; The toolkit's store, shared with other programs built with it: its keys go only when nothing is left in them.
  DeleteRegKey /ifempty HKCU "Software\QtProject\OrganizationDefaults"
  DeleteRegKey /ifempty HKCU "Software\QtProject"
  Call un.RemoveRunningCopy
SectionEnd

; Windows cannot delete a running program: the uninstaller's own file and folder go at the next restart. It
; runs from a copy of itself in a folder of its own under %TEMP% (or in place, with _?=). NSIS registers that
; folder before the file in it, and a restart removes a folder only when it is empty by then, so both are
; registered again here, the file first; a folder that still holds other files stays.
Function un.RemoveRunningCopy
  Delete /REBOOTOK "$EXEPATH"
  RMDir /REBOOTOK "$EXEDIR"
FunctionEnd
