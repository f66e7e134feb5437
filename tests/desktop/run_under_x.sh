#!/bin/sh
# Runs the real-window tests on a virtual X server with a light window manager. Where the tools are missing
# or no server can be started, says so and exits 77, which ctest reports as skipped.
# Usage: run_under_x.sh TEST_PROGRAM [ARGUMENTS...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
screen="-screen 0 1280x1024x24 -nolisten tcp"

skip() {
  echo "SKIPPED: the real-window tests did not run: $1"
  exit 77
}

for tool in xvfb-run xauth xdotool openbox; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh installs it)"
done
xvfb-run -a -s "$screen" true >/dev/null 2>&1 || skip "no virtual X server could be started"
exec xvfb-run -a -s "$screen" "$here/x_session.sh" "$@"
