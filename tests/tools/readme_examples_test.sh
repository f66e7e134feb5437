#!/usr/bin/env bash
# The README's examples of orvo-tool run as pasted, in order, from a copy of the source folder that holds
# what a fresh clone and scripts/test give them (examples/demo.syx, build/tools/orvo-tool). Each line
# succeeds (diff answers 1: the dumps differ), and a line that prints shows the quoted texts of its comment.
# Usage: readme_examples_test.sh README ORVO_TOOL DEMO_DUMP
set -euo pipefail
readme=$1 tool=$2 demo=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/examples" "$folder/build/tools"
cp "$demo" "$folder/examples/demo.syx"
ln -s "$tool" "$folder/build/tools/orvo-tool"

# The lines of every sh block of the README that runs orvo-tool.
example_lines() {
  awk '/^```sh$/ {block = ""; inside = 1; next}
       /^```$/ && inside {if (block ~ /\norvo-tool /) printf "%s", block; inside = 0; next}
       inside {block = block "\n" $0}' "$readme" | sed '/^$/d'
}

lines=$(example_lines)
[ "$(grep -c '^orvo-tool ' <<<"$lines")" -ge 9 ] || { echo "FAIL: no orvo-tool examples found in $readme" >&2; exit 1; }

# One shell runs the lines in order, as a user pasting them does; each line's output and status are kept.
script=$folder/.examples.sh
: >"$script"
index=0
while IFS= read -r line; do
  index=$((index + 1))
  printf '%s >%q 2>&1; echo $? >%q\n' "${line%%#*}" "$folder/.out$index" "$folder/.status$index" >>"$script"
done <<<"$lines"
(cd "$folder" && env -i HOME="$folder" PATH=/usr/bin:/bin bash "$script")

failures=0
index=0
while IFS= read -r line; do
  index=$((index + 1))
  command=${line%%#*}
  status=$(cat "$folder/.status$index")
  wanted=0
  [[ "$command" == "orvo-tool diff "* ]] && wanted=1
  if [ "$status" -ne "$wanted" ]; then
    echo "FAIL: '$command' ends with $status, not $wanted: $(cat "$folder/.out$index")" >&2
    failures=$((failures + 1))
  fi
  [[ "$command" =~ ^orvo-tool\ (info|print|diff)\  ]] || continue
  comment=${line#*#}
  while IFS= read -r quoted; do
    [ -n "$quoted" ] || continue
    grep -qF -- "$quoted" "$folder/.out$index" ||
      { echo "FAIL: '$command' does not show \"$quoted\"" >&2; failures=$((failures + 1)); }
  done < <(grep -o '"[^"]*"' <<<"$comment" | tr -d '"')
done <<<"$lines"
[ -s "$folder/HEXDUMP.TXT" ] || { echo "FAIL: no HEXDUMP.TXT written" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "$index README lines ran as pasted"
