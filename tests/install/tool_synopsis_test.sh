#!/usr/bin/env bash
# The three lists of orvo-tool's commands cannot drift apart: the README's table, the synopsis of the
# manual page as man renders it, and the tool's own --help.
# Usage: tool_synopsis_test.sh README MAN_PAGE ORVO_TOOL
set -euo pipefail
readme=$1 page=$2 tool=$3

# Every code span in the first column of the README's command table, one a line.
readme_synopses() {
  grep '^| `orvo-tool' "$readme" | cut -d'|' -f2 | grep -o '`[^`]*`' | tr -d '`'
}

# The lines of the rendered SYNOPSIS section, without their indent.
page_synopses() {
  LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null | sed 's/.\x08//g' |
    awk '/^[A-Z]/ {in_synopsis = ($0 == "SYNOPSIS"); next} in_synopsis && NF {sub(/^ +/, ""); print}'
}

# "orvo-tool NAME OPERANDS" of each --help line: the operands end where the two blanks before the summary
# begin.
help_synopses() {
  "$tool" --help | grep "^orvo-tool " | sed -E 's/^(orvo-tool) +([a-z]+) +(([^ ]+ )*[^ ]+)  .*$/\1 \2 \3/'
}

readme_list=$(readme_synopses | sort)
page_list=$(page_synopses | sort)
# The page also shows the two --help forms, which the tool's usage does not list.
page_commands=$(grep -v -- '--help' <<<"$page_list" || true)
help_list=$(help_synopses | sort)

status=0
if [ "$readme_list" != "$page_list" ]; then
  echo "FAIL: README table (<) and orvo-tool.1 synopsis (>) differ:" >&2
  diff <(echo "$readme_list") <(echo "$page_list") >&2 || true
  status=1
fi
if [ "$help_list" != "$page_commands" ]; then
  echo "FAIL: orvo-tool --help (<) and orvo-tool.1 synopsis (>) differ:" >&2
  diff <(echo "$help_list") <(echo "$page_commands") >&2 || true
  status=1
fi
[ -n "$readme_list" ] || { echo "FAIL: no command found in the README's table" >&2; status=1; }
[ "$status" -eq 0 ] && echo "$(wc -l <<<"$page_list") synopses agree"
exit "$status"
