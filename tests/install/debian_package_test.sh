#!/usr/bin/env bash
# Builds the Debian package of the build with CPack and checks it: the control fields, the dependencies
# read from the binaries, exactly the installed files under /usr, and lintian.
# Usage: debian_package_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
source "$(dirname "$0")/expected_files.sh"
build=$1 app_id=$2 version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  exit 1
}
deb=$out/orvo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb; cpack made: $(ls "$out")" >&2; exit 1; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = orvo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = sound ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no Description"
# The editor's libraries come from the binaries, so the Qt Widgets library must be among them.
depends=$(field Depends)
[[ "$depends" == *libqt6widgets6* && "$depends" == *libc6* ]] || fail "Depends lacks Qt or libc: '$depends'"
# The Wayland plugin, so that the window runs natively on a Wayland desktop.
[[ "$(field Recommends)" == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: '$(field Recommends)'"
# The whole listing is read before it is searched: a grep that quits at its first match would end dpkg-deb
# with SIGPIPE, which pipefail reports as a failure now and then.
info=$(dpkg-deb --info "$deb")
grep -q '^ Depends: ' <<<"$info" || fail "dpkg-deb --info shows no Depends line"

files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort)
wanted=$(expected_files "$app_id")
[ "$files" = "$wanted" ] || fail "the package's files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$files"))"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ && $2 != "root/root" {bad = 1} END {exit bad}' ||
  fail "files not owned by root in the package"

# The copyright file in the machine-readable format, with the terms of LICENSE.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/orvo/copyright)
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' <<<"$copyright" &&
  grep -qx 'License: Expat' <<<"$copyright" && grep -q 'Permission is hereby granted' <<<"$copyright" ||
  fail "the copyright file names no MIT (Expat) licence: $copyright"

# Clean at every level lintian reports, the informational and pedantic ones included; the package's own
# overrides say why each remaining tag does not apply.
lintian_tags() { lintian --pedantic --display-info "$deb" 2>/dev/null; }
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" >/dev/null 2>&1 ||
  fail "lintian reports: $(lintian_tags)"

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): $(wc -l <<<"$wanted") files, Depends: $depends"
