#!/bin/sh
# Inside the virtual X session: a private session bus and accessibility bus for one test program, which walks
# the editor's windows as a screen reader would. Where a part is missing it says so and exits 77 (skipped).
# Usage: a11y_session.sh TEST_PROGRAM [ARGUMENTS...]
set -u
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
  echo "SKIPPED: the accessibility bus test did not run: $1"
  exit 77
}

command -v dbus-daemon >/dev/null 2>&1 || skip "dbus-daemon is not installed (scripts/setup.sh installs it)"
command -v dbus-send >/dev/null 2>&1 || skip "dbus-send is not installed (scripts/setup.sh installs dbus)"
[ -x "$launcher" ] || skip "$launcher is not there (scripts/setup.sh installs at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed (scripts/setup.sh installs it)"

folder=$(mktemp -d)
a11y_bus=""
daemon=""
bus_launcher=""
cleanup() {
  # The registry daemon leaves its parent for init: it is found by its name on the accessibility bus.
  if [ -n "${a11y_bus:-}" ]; then
    registry=$(dbus-send --bus="$a11y_bus" --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry 2>/dev/null |
      awk '/uint32/ { print $2 }')
    [ -n "$registry" ] && kill "$registry" 2>/dev/null
  fi
  [ -n "$bus_launcher" ] && kill "$bus_launcher" 2>/dev/null
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT

dbus-daemon --session --nofork --nopidfile --address="unix:path=$folder/session" --print-pid=1 \
  >"$folder/daemon.pid" 2>/dev/null &
daemon=$!
DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/session"
export DBUS_SESSION_BUS_ADDRESS

owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    "string:$1" 2>/dev/null | grep -q 'boolean true'
}
wait_until() {
  tries=0
  until "$@" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 300 ] && return 1
    sleep 0.1
  done
}
wait_until dbus-send --session --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId ||
  skip "the private session bus did not start"

"$launcher" --launch-immediately >/dev/null 2>&1 &
bus_launcher=$!
# Asking for the address before the launcher owns its name would start a second launcher.
wait_until owned org.a11y.Bus || skip "the accessibility bus launcher did not start"
# The toolkit and the walker find the bus through the session bus, as on a desktop: the toolkit (6.4) never
# starts its bridge when AT_SPI_BUS_ADDRESS is set.
a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d ' ')
[ -n "$a11y_bus" ] || skip "the accessibility bus has no address"
# The registry must be there before the program starts: the toolkit announces the program to it only once.
dbus-send --bus="$a11y_bus" --print-reply --dest=org.freedesktop.DBus / \
  org.freedesktop.DBus.StartServiceByName string:org.a11y.atspi.Registry uint32:0 >/dev/null 2>&1 ||
  skip "the accessibility registry did not start"

ORVO_ACCESSIBILITY_BUS=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
