#!/usr/bin/env bash
# Builds the packages a second time, from a copy of the source in another folder, later, with another umask,
# language and time zone, and compares them byte for byte with the first ones; where they differ, diffoscope
# says how. The copy is what git holds of the working tree, changes not yet committed included.
# Usage: reproducible_package_test.sh SOURCE_DIR BUILD_DIR
#          the Debian package of the built tree BUILD_DIR against that of a second build, of orvo and
#          orvo-tool alone, with the same compiler and build type
#        reproducible_package_test.sh --windows SOURCE_DIR PACKAGE...
#          the Windows installer and zip of scripts/package --windows against those of a second run of it
set -euo pipefail
windows=false
[ "$1" = --windows ] && { windows=true; shift; }
src=$1
shift
source "$src/scripts/setup.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One time for both: uncommitted changes make a commit of their own, with a time of its own.
SOURCE_DATE_EPOCH=$(orvo_source_date_epoch)
export SOURCE_DATE_EPOCH

# git stash create makes a commit of the uncommitted changes and changes nothing, neither files nor refs.
copy=$work/another/folder/orvo-copy
mkdir -p "$copy"
revision=$(GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@orvo.invalid git -C "$src" stash create)
git -C "$src" archive "${revision:-HEAD}" | tar -x -C "$copy"

# in_other_settings COMMAND...: COMMAND with the settings that a build must not depend on changed.
in_other_settings() {
  (umask 077 && cd "$work" && LC_ALL=C.UTF-8 TZ=Pacific/Kiritimati "$@")
}

# build_copy BUILD: orvo and orvo-tool built in the copy as in the tree BUILD, the tests left out.
build_copy() {
  local build=$1
  setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
  cmake -G Ninja -S "$copy" -B "$copy/build-package" -DCMAKE_BUILD_TYPE="$(setting CMAKE_BUILD_TYPE)" \
    -DCMAKE_CXX_COMPILER="$(setting CMAKE_CXX_COMPILER)" -DORVO_UNITY="$(setting ORVO_UNITY)" \
    -DORVO_SANITIZE="$(setting ORVO_SANITIZE)" -DORVO_BUILD_TESTS=OFF -DORVO_BUILD_BENCH=OFF &&
    cmake --build "$copy/build-package" --target orvo orvo_tool orvo_data
}

if $windows; then
  first=("$@")
  in_other_settings "$copy/scripts/package" --windows >"$work/second" 2>"$work/build.log" ||
    { cat "$work/build.log" >&2; exit 1; }
  mapfile -t second <"$work/second"
else
  in_other_settings build_copy "$1" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
  first=("$(orvo_debian_package "$1" "$work/first")")
  second=("$(in_other_settings orvo_debian_package "$copy/build-package" "$work/second")")
fi

failures=0
for index in "${!first[@]}"; do
  one=${first[$index]} other=${second[$index]:-}
  if [ "${one##*/}" != "${other##*/}" ]; then
    echo "FAIL: the second build made '${other##*/}' for '${one##*/}'" >&2
    failures=$((failures + 1))
  elif cmp -s "$one" "$other"; then
    echo "same bytes: ${one##*/} ($(stat -c %s "$one") bytes), the second built in $copy"
  else
    echo "FAIL: two builds of the same source give two ${one##*/}:" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$one" "$other" | head -n 300 >&2 || true
    else
      cmp "$one" "$other" >&2 || true
    fi
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
