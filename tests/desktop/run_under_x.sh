#!/bin/sh
# Runs a command on a private virtual X server under a light window manager: the server picks a free display
# itself (-displayfd), so tests that start servers at once never share one. Where the tools are missing or no
# server can be started, says so and exits 77, which ctest reports as skipped. The command runs with
# DISPLAY set and the toolkit on its X platform (QT_QPA_PLATFORM=xcb; a command may set another).
# Usage: run_under_x.sh COMMAND [ARGUMENTS...]
set -u

skip() {
  echo "SKIPPED: the real-window tests did not run: $1"
  exit 77
}

for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh installs it)"
done
work=$(mktemp -d)
server=""
manager=""
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# waits up to 30 s (a loaded machine is slow) for a command to succeed
wait_for() {
  tries=0
  until "$@" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -gt 300 ] && return 1
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
wait_for test -s "$work/display" || skip "no virtual X server could be started"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# The manager announces its desktops once it manages the screen.
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
wait_for xdotool get_num_desktops || skip "the window manager did not start"

# The session has no message bus; without an address the toolkit's bus library would try to start one for
# the display, which a test must not do.
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb "$@"
status=$?
cleanup
trap - EXIT
exit "$status"
