#!/bin/sh
# Runs one test program on a private Wayland compositor: weston with its headless backend, its socket in a
# private runtime folder. Where weston or the toolkit's Wayland plugin is missing it says so and exits 77
# (skipped).
# Usage: wayland_session.sh TEST_PROGRAM [ARGUMENTS...]
set -u
skip() {
  echo "SKIPPED: the Wayland test did not run: $1"
  exit 77
}
command -v weston >/dev/null 2>&1 || skip "weston is not installed (scripts/setup.sh installs it)"
plugin_dir=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$plugin_dir/platforms/libqwayland-generic.so" ] ||
  skip "the toolkit's Wayland plugin is not installed (scripts/setup.sh installs qt6-wayland)"

runtime=$(mktemp -d)  # 0700, as a Wayland runtime folder must be
compositor=""
cleanup() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
socket=orvo-test
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
compositor=$!
# Generous: a loaded machine starts it slowly; the wait ends when the socket is there.
tries=0
until [ -S "$runtime/$socket" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 300 ] || ! kill -0 "$compositor" 2>/dev/null; then
    skip "weston did not start: $(tail -n 3 "$runtime/weston.log")"
  fi
  sleep 0.1
done
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
