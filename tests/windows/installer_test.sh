#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh Wine prefix: a silent install puts the programs, the Start-menu
# entry and the uninstall entry in place, the editor started from that entry opens its window on a virtual X
# server with the Windows platform and keeps its profile in %APPDATA% when closed, and the silent uninstall
# leaves none of it behind, nor, after a restart, its own running copy in %TEMP%. It needs a display of its own.
# Usage: tests/desktop/run_under_x.sh installer_test.sh SETUP_EXE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/setup.sh"
setup=$1
work=$(mktemp -d)
export WINEPREFIX=$work/wine
# The prefix links the user's documents to the home folder: one of the test's own takes what the editor writes.
export HOME=$work/home
mkdir "$HOME"
unset WINEPATH "${!QT_@}"  # the installed files alone, and the platform a Windows user has
cleanup() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $1" >&2
  exit 1
}

# waits up to 30 s for a condition, a command that succeeds when it holds
wait_for() {
  local tries
  for tries in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

folder="$WINEPREFIX/drive_c/Program Files/Orvo"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/A3 SysEx Editor.lnk"
uninstall_key='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Orvo'

"$root/scripts/wine-exec" cmd /c exit  # makes the prefix, then the fonts a Windows user has go in
orvo_wine_fonts "$WINEPREFIX"
"$root/scripts/wine-exec" "$setup" /S
/usr/lib/wine/wineserver -w
for file in orvo.exe orvo-tool.exe uninstall.exe Qt6Widgets.dll platforms/qwindows.dll LICENSE.txt; do
  [ -f "$folder/$file" ] || fail "the install has no $file"
done
[ -f "$shortcut" ] || fail "the install made no Start-menu entry"
grep -qi "$uninstall_key" "$WINEPREFIX/system.reg" || fail "the install wrote no uninstall entry"
echo "installed: $(find "$folder" -type f | wc -l) files"

# The Start-menu entry starts the editor in the documents of whoever starts it, where its holding file and hex
# listing go (the program's folder is not a normal user's to write); the shell expands the variable.
strings -el "$shortcut" | grep -qxF '%USERPROFILE%\Documents' ||
  fail "the Start-menu entry does not start in the user's documents: $(strings -el "$shortcut" | tr '\n' ' ')"
"$root/scripts/wine-exec" start /unix "$shortcut"
wait_for xdotool search --name 'A3 SysEx Editor' || fail "the Start-menu entry showed no editor window"
echo "the installed editor's window: $(xdotool search --name 'A3 SysEx Editor' getwindowname | head -n 1)"
# Closed as a user closes it, the editor keeps its window's place in the user's profile (Wine keeps hidden
# windows of the same names beside the ones shown).
wait_for xdotool search --onlyvisible --name 'A3 SysEx Editor' windowfocus --sync || fail "the editor's window took no focus"
xdotool key alt+F4
# The entry's starter does not wait for the editor: every program of the prefix has ended when the server has.
timeout 60 /usr/lib/wine/wineserver -w || fail "the installed editor did not close on Alt+F4"
profile=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/orvo.INI' | head -n 1)
[ -n "$profile" ] || fail "the installed editor kept no profile in %APPDATA%"
echo "closed; its profile: ${profile#"$WINEPREFIX/"}"
! grep -qi 'Software\\\\QtProject' "$WINEPREFIX/user.reg" || fail "the editor left the toolkit's store in the registry"

# The installed editor opens the dump named on its command line, by a Windows path with a blank in it, and
# names it in its caption.
dumps="$WINEPREFIX/drive_c/some dumps"
mkdir -p "$dumps"
"$root/scripts/wine-exec" "$folder/orvo-tool.exe" demo 'C:\some dumps\demo.syx' >/dev/null ||
  fail "the installed orvo-tool.exe made no demo dump"
[ -f "$dumps/demo.syx" ] || fail "the installed orvo-tool.exe wrote no demo.syx"
"$root/scripts/wine-exec" "$folder/orvo.exe" 'C:\some dumps\demo.syx' &
editor=$!
wait_for xdotool search --onlyvisible --name '^demo\.syx - A3 SysEx Editor$' windowfocus --sync ||
  fail "the editor started with a dump's path showed no window named after it: $(xdotool search --name 'A3 SysEx' getwindowname 2>/dev/null | tr '\n' ' ')"
echo "the editor started with a dump: $(xdotool search --onlyvisible --name 'demo.syx' getwindowname | head -n 1)"
xdotool key alt+F4
wait_for test ! -d "/proc/$editor" || fail "the editor with a dump did not close on Alt+F4"

# Started from the entry, the editor writes its hex listing in the user's documents: Shift+Tab from the first
# control wraps to "Memory dump", and in its dialog from the listing to "Copy", which writes the listing.
# The prefix's server then ends the editor, which waits on the message that says so.
"$root/scripts/wine-exec" start /unix "$shortcut"
wait_for xdotool search --onlyvisible --name 'A3 SysEx Editor' windowfocus --sync || fail "the editor's window took no focus"
xdotool key shift+Tab space
wait_for xdotool search --onlyvisible --name '^Hex Dump$' windowfocus --sync || fail "the Memory dump button showed no Hex Dump"
xdotool key shift+Tab space
documents=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -name Documents ! -path '*/Public/*')
wait_for test -s "$documents/HEXDUMP.TXT" ||
  fail "the hex listing is not in the documents: $(find -L "$WINEPREFIX/drive_c" -name HEXDUMP.TXT)"
echo "its hex listing: ${documents#"$WINEPREFIX/"}/HEXDUMP.TXT"
/usr/lib/wine/wineserver -k
# An empty store, as an older editor left it, goes with the uninstall. The key is imported without any value
# (reg add would give it an empty default value, and a key with a value is not empty).
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\QtProject\\OrganizationDefaults]\r\n' >"$work/empty-store.reg"
"$root/scripts/wine-exec" regedit /s "Z:${work//\//\\}\\empty-store.reg"
/usr/lib/wine/wineserver -w
grep -qi 'Software\\\\QtProject' "$WINEPREFIX/user.reg" || fail "no empty toolkit store was made to uninstall"

"$root/scripts/wine-exec" "$folder/uninstall.exe" /S
/usr/lib/wine/wineserver -w  # the uninstaller runs on from a copy of itself
[ ! -e "$folder" ] || fail "the uninstall left $(find "$folder" | head -n 3 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu entry"
! grep -qi "$uninstall_key" "$WINEPREFIX/system.reg" || fail "the uninstall left its uninstall entry"
[ ! -e "$profile" ] || fail "the uninstall left the profile $profile"
! grep -qi 'Software\\\\QtProject' "$WINEPREFIX/user.reg" || fail "the uninstall left the toolkit's empty store"
# The uninstaller runs from a copy of itself in %TEMP%\~nsu*.tmp, which no running program can delete: it
# goes, with its folder, at the next restart of Windows, here Wine's (wineboot -r).
"$root/scripts/wine-exec" wineboot -r
/usr/lib/wine/wineserver -w
copy=$(find "$WINEPREFIX/drive_c" -name '~nsu*')
[ -z "$copy" ] || fail "after a restart the uninstaller's copy is left: $(echo "$copy" | sed "s|$WINEPREFIX/||" | tr '\n' ' ')"
echo "uninstalled: nothing left behind after a restart"
