#!/usr/bin/env bash
# Inside the virtual X session: the installed copy of the package's file types and desktop entry in private
# data folders, a private session bus, and the desktop's own tools asked what a file manager asks: the type
# of a dump and of a text file named .syx, the default program of the type, and "gio open" of a dump, which
# must start the editor with that dump loaded. Where a tool is missing it says so and exits 77 (skipped).
# Usage: file_manager_test.sh BUILD_DIR APP_ID DUMP
set -uo pipefail
build=$1 app_id=$2 dump=$3

skip() {
  echo "SKIPPED: the file manager test did not run: $1"
  exit 77
}
for tool in xdg-mime gio update-mime-database update-desktop-database dbus-daemon dbus-send xdotool; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh installs it)"
done

root=$(mktemp -d)
daemon=""
editor=""
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$root/usr" >/dev/null || { echo "FAIL: the build does not install" >&2; exit 1; }
update-mime-database "$root/usr/share/mime" || { echo "FAIL: update-mime-database fails" >&2; exit 1; }
update-desktop-database "$root/usr/share/applications" || { echo "FAIL: update-desktop-database fails" >&2; exit 1; }

# A desktop that finds only the installed copy and the system's own types; the desktop's tools ask GLib, as
# the file managers do.
export HOME=$root/home XDG_DATA_HOME=$root/home/data XDG_CONFIG_HOME=$root/home/config
export XDG_DATA_DIRS=$root/usr/share:/usr/share XDG_CONFIG_DIRS=$root/etc XDG_CURRENT_DESKTOP=GNOME
export PATH=$root/usr/bin:$PATH
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS"
unset QT_QPA_PLATFORM  # the editor on the real X platform, where its caption can be read

dbus-daemon --session --nofork --nopidfile --address="unix:path=$root/bus" >/dev/null 2>&1 &
daemon=$!
export DBUS_SESSION_BUS_ADDRESS=unix:path=$root/bus
# Generous bounds: a loaded machine is slow, and each wait ends as soon as its event has come.
wait_until() {
  local tries=0
  until "$@" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -gt 300 ] && return 1
    sleep 0.1
  done
}
wait_until dbus-send --session --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId ||
  skip "the private session bus did not start"

# The files, with a blank in the dump's name as file managers pass it.
files=$root/files
mkdir -p "$files"
cp "$dump" "$files/my dump.syx"
printf 'F0 43 00 F7\n' >"$files/notes.syx"

type_of() { xdg-mime query filetype "$1"; }
[ "$(type_of "$files/my dump.syx")" = audio/x-sysex ] || fail "a dump is of type '$(type_of "$files/my dump.syx")'"
[ "$(type_of "$files/notes.syx")" = text/x-sysex-hex ] || fail "a text file named .syx is of type '$(type_of "$files/notes.syx")'"
default=$(xdg-mime query default audio/x-sysex)
[ "$default" = "$app_id.desktop" ] || fail "the default program of audio/x-sysex is '$default'"

gio open "$files/my dump.syx" || fail "gio open fails"
caption="my dump.syx - A3 SysEx Editor"
if wait_until xdotool search --name "^$caption\$"; then
  window=$(xdotool search --name "^$caption\$" | head -n 1)
  editor=$(xdotool getwindowpid "$window")
else
  fail "no window '$caption' after gio open: $(xdotool search --name 'A3 SysEx Editor' getwindowname %@ 2>&1)"
fi

[ "$failures" -eq 0 ] || exit 1
echo "file manager: a dump is audio/x-sysex, a text named .syx is not, and gio open shows '$caption'"
