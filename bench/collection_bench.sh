#!/usr/bin/env bash
# Times `orvo-tool check`, `find` and `dups` over a collection of dumps against `cat` of the same files
# into /dev/null, each as one whole process, warm, side by side; then the peak memory of each.
# Usage: bench/collection_bench.sh [build folder] [count]
# Uses hyperfine when it is installed (Debian: apt-get install hyperfine), else a loop timed with date.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
count=${2:-10000}
tool=$build/tools/orvo-tool
make_collection=$build/bench/orvo_bench_make_collection
runs=10

for program in "$tool" "$make_collection"; do
  [ -x "$program" ] || { echo "no $program; build it first (cmake --build $build)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed (Debian: apt-get install time)" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$make_collection" "$folder/dumps" "$count"
echo "$count dumps, $(du -sh "$folder/dumps" | cut -f1), in $folder/dumps"

# cat gets every file on one command line, as the tool does by walking the folder.
find "$folder/dumps" -name '*.syx' -print0 >"$folder/list"
commands=(
  "xargs -0 -a $folder/list cat"
  "$tool check $folder/dumps"
  "$tool find 'lead*' $folder/dumps"
  "$tool dups $folder/dumps"
)

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 3 --runs "$runs" --output=null "${commands[@]}"
else
  mean_ms() {
    local start end i
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do bash -c "$1" >/dev/null 2>&1 || true; done
    end=$(date +%s%N)
    echo $(((end - start) / runs / 1000000))
  }
  for command in "${commands[@]}"; do bash -c "$command" >/dev/null 2>&1 || true; done  # warm the cache
  for command in "${commands[@]}"; do echo "$(mean_ms "$command") ms  $command"; done
fi

echo "peak memory (maximum resident set size):"
for command in "${commands[@]}"; do
  kib=$(bash -c "/usr/bin/time -f %M $command 2>&1 >/dev/null | tail -1")
  echo "  $kib KiB  $command"
done
