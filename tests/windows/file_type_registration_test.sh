#!/usr/bin/env bash
# The installer's registration of .syx files under Wine, in fresh Wine prefixes, with a stand-in for the
# editor (any Windows program will do: the registration never starts it): .syx offered to the editor in
# "Open with", made its default only where no other program has it, and all of it taken away again by the
# uninstaller, another program's default left as it was.
# Usage: file_type_registration_test.sh STAND_IN_EXE
set -euo pipefail
stand_in=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset WINEPATH
WINE=/usr/lib/wine/wine64
cleanup() {
  WINEPREFIX=$work/fresh /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX=$work/taken /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $1" >&2
  exit 1
}

mkdir -p "$work/stage"
cp "$stand_in" "$work/stage/orvo.exe"
echo 'Delete "$INSTDIR\orvo.exe"' >"$work/uninstall-list.nsh"
makensis -V2 -DVERSION=0 -DSTAGE="$work/stage" -DFILES="$work/uninstall-list.nsh" -DOUTFILE="$work/orvo-0-setup.exe" \
  "$root/data/windows/orvo.nsi" >/dev/null || fail "makensis rejects orvo.nsi"

# value KEY [NAME]: the registry value (the key's default without NAME), empty when there is none.
value() {
  local key=$1 name=${2:-}
  local query=(/ve)
  [ -n "$name" ] && query=(/v "$name")
  # Its line: four blanks, the name, four blanks, the type, four blanks, the data.
  "$WINE" reg query "$key" "${query[@]}" 2>/dev/null | tr -d '\r' |
    awk -F'    ' '$3 ~ /^REG_/ { print ($4 == "" ? "(empty)" : $4); exit }'
}
key_exists() { "$WINE" reg query "$1" >/dev/null 2>&1; }
classes='HKLM\Software\Classes'
command='"C:\Program Files\Orvo\orvo.exe" "%1"'

# run_case NAME DEFAULT_BEFORE: installs and uninstalls in a fresh prefix where .syx has that default.
run_case() {
  local name=$1 before=$2 wanted
  export WINEPREFIX=$work/$name
  "$WINE" cmd /c exit >/dev/null 2>&1 || fail "Wine cannot make a prefix"
  [ -n "$before" ] && "$WINE" reg add "$classes\\.syx" /ve /d "$before" /f >/dev/null 2>&1
  "$WINE" "$work/orvo-0-setup.exe" /S
  /usr/lib/wine/wineserver -w
  wanted=${before:-Orvo.Document}
  [ "$(value "$classes\\.syx")" = "$wanted" ] || fail "$name: .syx opens with '$(value "$classes\\.syx")', not $wanted"
  [ "$(value "$classes\\.syx\\OpenWithProgids" Orvo.Document)" = "(empty)" ] ||
    fail "$name: the editor is not offered in Open with"
  [ "$(value "$classes\\Orvo.Document\\shell\\open\\command")" = "$command" ] ||
    fail "$name: the type opens with '$(value "$classes\\Orvo.Document\\shell\\open\\command")'"
  [ "$(value "$classes\\Applications\\orvo.exe\\shell\\open\\command")" = "$command" ] ||
    fail "$name: the program's own Open with entry is missing"
  "$WINE" "C:\\Program Files\\Orvo\\uninstall.exe" /S
  /usr/lib/wine/wineserver -w  # the uninstaller runs on from a copy of itself
  ! key_exists "$classes\\Orvo.Document" || fail "$name: the uninstall left the Orvo.Document type"
  ! key_exists "$classes\\Applications\\orvo.exe" || fail "$name: the uninstall left the program's Open with entry"
  [ -z "$(value "$classes\\.syx\\OpenWithProgids" Orvo.Document)" ] || fail "$name: the uninstall left Open with"
  if [ -n "$before" ]; then
    [ "$(value "$classes\\.syx")" = "$before" ] || fail "$name: the uninstall changed the other program's default"
  else
    ! key_exists "$classes\\.syx" || fail "$name: the uninstall left the .syx key"
  fi
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  echo "$name: .syx opened with ${wanted}, offered in Open with; uninstalled: nothing of it left"
}
run_case fresh ""
run_case taken Other.Dump
