#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under a prefix of its own and checks the tree: every file
# in its GNU place, the desktop entry and metainfo valid, the manual pages clean, orvo-tool runnable.
# Usage: installed_tree_test.sh BUILD_DIR APP_ID PICTURE_DIR [PICTURES_URL]
set -euo pipefail
source "$(dirname "$0")/expected_files.sh"
build=$1 app_id=$2 pictures=$3 pictures_url=${4:-}
prefix=/opt/orvo
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
tree=$root$prefix

# Exactly these files, all under the prefix: no test programs, no static libraries, nothing elsewhere.
installed=$(cd "$root" && find . -type f | sed "s|^\.$prefix/||" | sort)
wanted=$(expected_files "$app_id")
[ "$installed" = "$wanted" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$installed"))"
for program in orvo orvo-tool; do [ -x "$tree/bin/$program" ] || fail "not executable: bin/$program"; done

# PNG width and height are the big-endian words at bytes 16 and 20 of the file.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'
}
for size in "${ORVO_ICON_SIZES[@]}"; do
  png=$tree/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$png" ] && [ "$(png_size "$png")" = "${size}x$size" ] || fail "$png is not ${size}x$size"
done
grep -q '<svg ' "$tree/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "the scalable icon is no SVG"

desktop=$tree/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "A3 SysEx Editor" ] || fail "Name is '$(entry Name)'"
# The file comes after "--", so that no name the desktop passes is taken for an option.
[ "$(entry Exec)" = "orvo -- %f" ] || fail "Exec is '$(entry Exec)', not orvo -- %f"
[ "$(entry Icon)" = "$app_id" ] || fail "Icon is '$(entry Icon)', not the installed $app_id"
[ "$(entry MimeType)" = "audio/x-sysex;" ] || fail "MimeType is '$(entry MimeType)', not audio/x-sysex;"
[[ ";$(entry Categories)" == *";Audio;"* ]] || fail "Categories lack Audio: $(entry Categories)"

metainfo=$tree/share/metainfo/$app_id.metainfo.xml
# With the network: every picture it lists must really be there.
appstreamcli validate --pedantic "$metainfo" >/dev/null ||
  fail "appstreamcli rejects the metainfo: $(appstreamcli validate --pedantic "$metainfo")"
grep -q '<mediatype>audio/x-sysex</mediatype>' "$metainfo" || fail "the metainfo declares no audio/x-sysex"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo names no MIT licence"
# The screenshots are the pictures of docs/images at the build's address, each with its caption; a build
# without an address lists none.
listed=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo" | sort)
if [ -z "$pictures_url" ]; then
  [ -z "$listed" ] || fail "the metainfo lists screenshots without a pictures address: $listed"
else
  made=$(cd "$pictures" && ls -- *.png | sed "s|^|$pictures_url/|" | sort)
  [ "$listed" = "$made" ] || fail "the metainfo's screenshots differ from $pictures:
$(diff <(echo "$made") <(echo "$listed"))"
  [ "$(grep -c '<caption>[^<]' "$metainfo")" -eq "$(wc -l <<<"$listed")" ] || fail "a screenshot lacks its caption"
fi

# The file types: a valid package that the shared MIME database takes in.
mime_package=$tree/share/mime/packages/$app_id.xml
mime_log=$(update-mime-database -V "$tree/share/mime" 2>&1) || fail "update-mime-database rejects $app_id.xml: $mime_log"
grep -qx 'audio/x-sysex' "$tree/share/mime/types" 2>/dev/null || fail "the MIME database made of $mime_package lacks audio/x-sysex"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"

# Each page renders without a warning and names what the user looks for in it.
check_page() {
  local page=$1; shift
  local text warnings word
  warnings=$(mktemp)
  text=$(LC_ALL=C MANWIDTH=120 man --warnings -l "$tree/share/man/man1/$page" 2>"$warnings")
  [ -s "$warnings" ] && fail "$page renders with warnings: $(cat "$warnings")"
  rm -f "$warnings"
  for word in "$@"; do grep -qF -- "$word" <<<"$text" || fail "$page does not mention $word"; done
}
check_page orvo.1.gz NAME SYNOPSIS "EXIT STATUS" FILES orvo.INI XDG_CONFIG_HOME "~/.config" orvo_data.tmp HEXDUMP.TXT \
  "desktop menu" "~/orvo_data.tmp" XDG_STATE_HOME .orvo-unsaved AUTHORS MIT /usr/share/doc/orvo/copyright FILE audio/x-sysex
check_page orvo-tool.1.gz NAME SYNOPSIS COMMANDS OPTIONS "EXIT STATUS" -o --help AUTHORS MIT

# A search of the manual pages' index for the word the musician knows finds both pages. The index is made
# after the file list was checked: it is no installed file.
mandb --quiet --no-purge "$tree/share/man" >/dev/null 2>&1 || fail "mandb cannot index the installed pages"
found=$(apropos -M "$tree/share/man" sysex 2>/dev/null | awk '{print $1}' | sort | tr '\n' ' ')
[ "$found" = "orvo orvo-tool " ] || fail "apropos sysex finds '$found', not orvo and orvo-tool"

help=$("$tree/bin/orvo-tool" --help) || fail "the installed orvo-tool --help fails"
grep -q '^orvo-tool info ' <<<"$help" || fail "the installed orvo-tool --help shows no usage: $help"

[ "$failures" -eq 0 ] || exit 1
echo "installed tree under $prefix: $(wc -l <<<"$wanted") files checked"
