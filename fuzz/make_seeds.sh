#!/usr/bin/env bash
# Makes the seed inputs of fuzz/seeds/ from the project's own outputs: the demo dump written by orvo-tool,
# and small holding files, profiles and command lines built here. Run it again when an input format changes:
#   fuzz/make_seeds.sh build/tools/orvo-tool
set -euo pipefail
tool=${1:?usage: make_seeds.sh PATH/TO/orvo-tool}
seeds="$(cd "$(dirname "$0")" && pwd)/seeds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# put FILE TEXT: writes TEXT with printf's escapes (\0, \n, \xHH) into FILE.
put() { mkdir -p "$(dirname "$1")"; printf "$2" >"$1"; }

# The demo dump, and its 6400 program bytes (image offsets 8199 to 14598, file bytes 16393 on, as nibble pairs).
"$tool" demo "$work/demo.syx"
od -An -v -tu1 -j 16393 -N 12800 "$work/demo.syx" |
  LC_ALL=C awk '{ for (i = 1; i <= NF; i += 2) printf "%c", $i + 16 * $(i + 1) }' >"$work/programs"

# Dumps: none, three and the most leading bytes in front of one; a file with an F0 but no dump behind it.
rm -rf "$seeds"
mkdir -p "$seeds/dump"
cp "$work/demo.syx" "$seeds/dump/demo.syx"
{ printf 'abc'; cat "$work/demo.syx"; } >"$seeds/dump/leading-3.syx"
{ head -c 4097 /dev/zero; cat "$work/demo.syx"; } >"$seeds/dump/leading-4097.syx"
put "$seeds/dump/short.syx" '\xf0\x00\x00\x00\x00\xf7'

# Holding files: none held, two whole records, a count that claims more than the file has, a negative count,
# and bytes left over after the records.
record=$(head -c 64 "$work/programs" | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/ \([0-9a-f][0-9a-f]\)/\\x\1/g')
put "$seeds/holding/empty.tmp" '\0\0\0\0'
put "$seeds/holding/two.tmp" "\\x02\\0\\0\\0$record$record"
put "$seeds/holding/short.tmp" "\\x05\\0\\0\\0$record"
put "$seeds/holding/negative.tmp" '\xff\xff\xff\xff'
put "$seeds/holding/left-over.tmp" "\\x01\\0\\0\\0${record}tail"

# Profiles: the entry to set (a byte), the value, a zero byte, then the profile's text.
profile='[Settings]\nWindowPos=0,1,-1,-1,-1,-1,10,20,650,500\nPreviewPages=1\n\n[Recent File List]\nFile1=/home/me/a b.syx\nFile2=/x.syx\n'
put "$seeds/profile/plain" "\\x02/home/me/new.syx\\0$profile"
put "$seeds/profile/blanks" "\\x03 /home/me/blank at both ends.syx \\0$profile"
put "$seeds/profile/quotes" "\\x04\"/quoted.syx\"\\0[recent file list]\\r\\nfile1=\"/q, r.syx\"\\r\\n; comment\\r\\n"
put "$seeds/profile/empty" '\x01\0'

# Placements: ten numbers of four bytes each, big-endian, then a text to read as a placement.
put "$seeds/placement/normal" '\0\0\0\0\0\0\0\x01\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\0\0\0\x0a\0\0\0\x14\0\0\x02\x8a\0\0\x01\xf40,1,-1,-1,-1,-1,10,20,650,500'
put "$seeds/placement/maximized" '\0\0\0\x02\0\0\0\x03\0\0\0\0\0\0\0\0\xff\xff\xff\xf8\xff\xff\xff\xf8\0\0\0\0\0\0\0\0\0\0\x07\x80\0\0\x04\x382,3,-1,-1,-8,-8,0,0,1920,1080 and more'
put "$seeds/placement/four" '\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x000,1,2,3'

# Value codec: type, parameter, byte, chain, block, then steps (bytes below 80) and texts to parse (80 on).
put "$seeds/codec/q-longest" '\x04\x05\xff\x03\x02\0\x01\0\x01\x80129.50\0'
put "$seeds/codec/h-fc" '\x10\x05\x01\x0f\x01\0\0\0\x01\x801.05\0'
put "$seeds/codec/list" '\x0d\x02\x05\x0c\x00\0\0\0\0\x01\x01\x8018.6\0'
put "$seeds/codec/names" '\x0f\x03\x00\x0e\x03\0\x01\x80HIGH\0'

# Page layout and hex listing: range from, to, page, font height and width, loaded, then the 100 programs.
mkdir -p "$seeds/images"
{ printf '\x01\x05\x01\x10\x08\x00'; cat "$work/programs"; } >"$seeds/images/first-page"
{ printf '\x5a\x64\x03\x0c\x06\x00'; cat "$work/programs"; } >"$seeds/images/last-pages"
put "$seeds/images/not-loaded" '\x01\x64\x02\x10\x08\x01'

# orvo-tool: the arguments, each ended by a zero byte. "d" is a dump, "e" a file too short to be one.
put "$seeds/tool/info" 'info\0d'
put "$seeds/tool/print" 'print\0d\0001\0005'
put "$seeds/tool/hexdump" 'hexdump\0d\0-o\0out'
put "$seeds/tool/resave" 'resave\0d\0n'
put "$seeds/tool/copy" 'copy\0d\00016\0d\0001'
put "$seeds/tool/demo" 'demo\0n'
put "$seeds/tool/help" 'copy\0--help'
put "$seeds/tool/wrong-size" 'info\0e'
put "$seeds/tool/check" 'check\0d\0e'
put "$seeds/tool/find" 'find\0p*\0d'
put "$seeds/tool/export" 'export\0d\0-oj'

# Bounded reading: file (0) or stream (1), the bound in steps of four bytes (two bytes, high first), then the
# source's bytes: a small file within its bound, the demo dump one step beyond it, and streams longer than one
# read buffer, within and beyond their bound.
mkdir -p "$seeds/bounded"
{ printf '\x00\x00\x10'; printf 'sixty-four bytes or fewer'; } >"$seeds/bounded/file-within"
{ printf '\x00\x1c\x83'; cat "$work/demo.syx"; } >"$seeds/bounded/file-beyond"
{ printf '\x01\x80\x00'; head -c 70000 "$work/demo.syx" "$work/demo.syx" "$work/demo.syx" | head -c 70000; } >"$seeds/bounded/stream-within"
{ printf '\x01\x40\x00'; cat "$work/demo.syx" "$work/demo.syx" "$work/demo.syx"; } >"$seeds/bounded/stream-beyond"
