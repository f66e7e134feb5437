#!/usr/bin/env bash
# Times `orvo-tool hexdump` against `xxd` on the same dump, both as whole processes.
# Usage: bench/tool_bench.sh [path/to/orvo-tool] [runs]
# Uses hyperfine when it is installed (Debian: apt-get install hyperfine), else a loop timed with date.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build/tools/orvo-tool}
runs=${2:-500}
dump=$root/examples/demo.syx

[ -x "$tool" ] || { echo "no orvo-tool at $tool; build it first (cmake --build build --target orvo_tool)" >&2; exit 1; }
command -v xxd >/dev/null || { echo "xxd is not installed (Debian: apt-get install xxd)" >&2; exit 1; }

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 20 --runs "$runs" "$tool hexdump $dump" "xxd $dump"
  exit 0
fi

# Mean wall time of one run, in microseconds, over $runs runs with stdout discarded.
mean_us() {
  local start end i
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000 ))
}

"$tool" hexdump "$dump" >/dev/null  # warm the page cache
echo "orvo-tool hexdump: $(mean_us "$tool" hexdump "$dump") us per run ($runs runs)"
echo "xxd:               $(mean_us xxd "$dump") us per run ($runs runs)"
