#!/bin/sh
# Inside the virtual X server: starts the window manager, waits until it manages the screen, runs the test
# program on the real X platform and ends the window manager again.
set -u
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# The manager announces its desktops once it manages the screen: well under a second on an idle machine,
# much longer on a loaded one, so the wait is generous.
tries=0
until xdotool get_num_desktops >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 300 ]; then
    kill "$manager" 2>/dev/null
    echo "SKIPPED: the real-window tests did not run: the window manager did not start"
    exit 77
  fi
  sleep 0.1
done
# The session has no message bus; without an address the toolkit's bus library would try to start one for
# the display, which a test must not do.
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
