#!/usr/bin/env bash
# Times the editor's exit as a whole process on a virtual X server with a window manager: from the close
# request (Alt+F4, which the manager turns into a close of the frame) to the end of the process, with a
# profile that already holds every setting, so that nothing needs storing.
# Usage: bench/exit_bench.sh [path/to/orvo] [runs]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
editor=${1:-$root/build/app/orvo}
runs=${2:-20}
[ -x "$editor" ] || { echo "no editor at $editor; build it first" >&2; exit 1; }
# On a private virtual X server with a window manager: the run below goes on there.
if [ -z "${ORVO_BENCH_DISPLAY:-}" ]; then
  ORVO_BENCH_DISPLAY=private exec "$root/tests/desktop/run_under_x.sh" "$0" "$editor" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
mkdir -p "$XDG_CONFIG_HOME"
cd "$work"

# One run: start, wait until the frame is active, then the close request; prints the exit's microseconds.
exit_us() {
  "$editor" >/dev/null 2>&1 &
  local pid=$! window="" tries=0
  until window=$(xdotool search --onlyvisible --pid "$pid" --name "A3 SysEx Editor" 2>/dev/null | head -n1) &&
        [ -n "$window" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 500 ] || { echo "the editor's frame did not show" >&2; kill "$pid"; exit 1; }
    sleep 0.02
  done
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  sleep 0.2  # let the frame settle, so that only the exit is timed
  local start end
  start=$(date +%s%N)
  xdotool key --clearmodifiers alt+F4
  wait "$pid"
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

exit_us >/dev/null  # the first run writes the profile; later runs find every setting stored
times=()
for ((i = 0; i < runs; i++)); do times+=("$(exit_us)"); done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")
mean=$(( $(printf '%s+' "${times[@]}")0 ))
echo "exit of $editor: median ${median} us, mean $(( mean / runs )) us over $runs runs"
