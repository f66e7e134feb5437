#!/bin/sh
# Runs a Windows program's real windows under Wine with a Wine server of their own. A server that already
# serves the prefix keeps its desktop on the display it first met (another test's, since gone, or none),
# where the program's windows would never be shown; so the prefix's server is ended before and after.
# Usage: wine_window_session.sh COMMAND [ARGUMENTS...]
set -u
server=/usr/lib/wine/wineserver
"$server" -k 2>/dev/null
"$@"
status=$?
"$server" -k 2>/dev/null
exit "$status"
