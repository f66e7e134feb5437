#!/usr/bin/env bash
# Prints from the editor to a real print server: a private CUPS scheduler listening only on a Unix socket in
# this test's folder, with one PDF queue (the Generic PDF driver writing to a file: device, whose PDF keeps
# its fonts). The test program chooses that queue in Print Setup and prints programs 6 to 12 of the demo
# dump; then every page of the PDF must hold the text orvo-tool prints for it. Where the print server's
# tools are missing or it does not start, says why and exits 77, which ctest reports as skipped.
# Usage: print_server_test.sh TEST_PROGRAM ORVO_TOOL
set -euo pipefail
program=$1 tool=$2
queue=orvo-pdf
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
readonly from=6 to=12

skip() {
  echo "SKIPPED: the print-server test did not run: $1"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for command in cupsd lpadmin lpstat pdftotext pdfinfo; do
  PATH=$PATH:/usr/sbin command -v "$command" >/dev/null ||
    skip "$command is not installed (scripts/setup.sh installs cups and poppler-utils)"
done
[ -f "$ppd" ] || skip "$ppd is missing (scripts/setup.sh installs printer-driver-cups-pdf)"
export PATH=$PATH:/usr/sbin

# The scheduler's filters run as user lp: they must reach the folder, and write the PDF.
dir=$(mktemp -d)
chmod 755 "$dir"
mkdir -m 755 "$dir"/{conf,spool,cache,state,log}
mkdir -m 1777 "$dir"/{tmp,out}
scheduler=
stop_scheduler() {
  [ -n "$scheduler" ] && kill "$scheduler" 2>/dev/null && wait "$scheduler" 2>/dev/null
  rm -rf "$dir"
}
trap stop_scheduler EXIT

export CUPS_SERVER=$dir/cups.sock
cat >"$dir/conf/cupsd.conf" <<CONF
Listen $CUPS_SERVER
Browsing No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/tmp
StateDir $dir/state
CacheDir $dir/cache
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
CONF

# A copy of the scheduler: where AppArmor is on, as Debian has it, the system's profile for /usr/sbin/cupsd
# would keep it from the configuration in this folder.
cp "$(command -v cupsd)" "$dir/cupsd"
"$dir/cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" 2>"$dir/log/start" &
scheduler=$!
tries=0
# lpstat -r answers 0 whether or not the scheduler runs: its words say which.
until [ -S "$CUPS_SERVER" ] && [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; do
  tries=$((tries + 1))
  kill -0 "$scheduler" 2>/dev/null && [ "$tries" -le 300 ] ||
    skip "the print server did not start: $(cat "$dir/log/start" "$dir/log/error_log" 2>/dev/null)"
  sleep 0.1
done
output=$dir/out/job.pdf
lpadmin -p "$queue" -E -v "file://$output" -P "$ppd" 2>"$dir/log/lpadmin" ||
  fail "lpadmin cannot add the queue $queue: $(cat "$dir/log/lpadmin" "$dir/log/error_log" 2>/dev/null)"

dump=$dir/demo.syx
"$tool" demo "$dump" || fail "orvo-tool cannot write the demo dump"
(cd "$dir" && "$program" "$queue" "$dump" "$from" "$to") || fail "printing from the editor failed"

# The job is done when the queue holds no job that is not completed.
tries=0
while [ -n "$(lpstat -o "$queue" 2>/dev/null)" ] || [ ! -s "$output" ]; do
  tries=$((tries + 1))
  [ "$tries" -le 300 ] || fail "the print job did not finish: $(lpstat -o; cat "$dir/log/error_log")"
  sleep 0.1
done
completed=$(lpstat -W completed -o "$queue" | wc -l)
[ "$completed" -eq 1 ] || fail "$completed jobs completed on $queue, not 1"

title=$(pdfinfo "$output" | sed -n 's/^Title: *//p')
[ "$title" = "$(basename "$dump")" ] || fail "the PDF's title is '$title', not the dump's name"

# The page's text, line by line, with the blank runs of the layout as one blank.
page_lines() { sed -e 's/\f//g' -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/ $//' | grep -v '^$' || true; }

pages=$(pdfinfo "$output" | sed -n 's/^Pages: *//p')
expected_pages=$(("$("$tool" print "$dump" "$from" "$to" | grep -c $'\f')" + 1))
[ "$pages" -eq "$expected_pages" ] || fail "the PDF has $pages pages, orvo-tool prints $expected_pages"
for ((page = 1; page <= pages; page++)); do
  printed=$(pdftotext -layout -f "$page" -l "$page" "$output" - | page_lines)
  wanted=$("$tool" print "$dump" "$from" "$to" | awk -v RS='\f' -v page="$page" 'NR == page' | page_lines)
  [ -n "$wanted" ] || fail "orvo-tool prints nothing for page $page"
  [ "$printed" = "$wanted" ] || fail "page $page differs from orvo-tool print (< printed, > orvo-tool):
$(diff <(echo "$printed") <(echo "$wanted"))"
done
echo "printed on $queue: $pages pages titled $title, each as orvo-tool prints it"
