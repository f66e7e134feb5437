#!/usr/bin/env bash
# Makes the packages a second time, in another folder, later, with another umask, language and time zone, and
# compares them byte for byte with the first ones; where they differ, diffoscope says how.
# Usage: reproducible_package_test.sh deb SOURCE_DIR BUILD_DIR
#          the Debian package of the built tree BUILD_DIR against that of a second build, from a copy of
#          the source, of orvo and orvo-tool alone, with the same compiler and build type
#        reproducible_package_test.sh windows SOURCE_DIR PACKAGE...
#          the Windows installer and zip of scripts/package --windows against those of a second run of it,
#          in a copy of the source
#        reproducible_package_test.sh windows-tree SOURCE_DIR
#          the installer and zip of scripts/package --windows-tree for one Windows release tree laid out twice,
#          a small program of the test's own standing for every program and library (no Qt for Windows)
# A copy of the source is what git holds of the working tree, changes not yet committed included.
set -euo pipefail
mode=$1 src=$2
shift 2
source "$src/scripts/setup.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One time for both: uncommitted changes make a commit of their own, with a time of its own.
SOURCE_DATE_EPOCH=$(orvo_source_date_epoch)
export SOURCE_DATE_EPOCH
other=$work/another/folder/orvo-copy

# copy_source: the source into $other; git stash create makes a commit of the uncommitted changes and
# changes nothing, neither files nor refs.
copy_source() {
  local revision
  mkdir -p "$other"
  revision=$(GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@orvo.invalid git -C "$src" stash create)
  git -C "$src" archive "${revision:-HEAD}" | tar -x -C "$other"
}

# in_other_settings COMMAND...: COMMAND with the settings that a package must not depend on changed.
in_other_settings() {
  (umask 077 && cd "$work" && LC_ALL=C.UTF-8 TZ=Pacific/Kiritimati "$@")
}

# build_copy BUILD: orvo and orvo-tool built in the copy as in the tree BUILD, the tests left out.
build_copy() {
  local build=$1
  setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
  cmake -G Ninja -S "$other" -B "$other/build-package" -DCMAKE_BUILD_TYPE="$(setting CMAKE_BUILD_TYPE)" \
    -DCMAKE_CXX_COMPILER="$(setting CMAKE_CXX_COMPILER)" -DORVO_UNITY="$(setting ORVO_UNITY)" \
    -DORVO_SANITIZE="$(setting ORVO_SANITIZE)" -DORVO_BUILD_TESTS=OFF -DORVO_BUILD_BENCH=OFF &&
    cmake --build "$other/build-package" --target orvo orvo_tool orvo_data
}

# windows_tree DIR: a Windows release tree as the build leaves it, its version in its cache.
windows_tree() {
  local dir=$1 name
  mkdir -p "$dir/app/platforms" "$dir/app/styles" "$dir/tools"
  for name in app/orvo.exe tools/orvo-tool.exe app/Qt6Core.dll app/Qt6Widgets.dll app/libstdc++-6.dll \
              app/platforms/qwindows.dll app/platforms/qoffscreen.dll app/styles/qwindowsvistastyle.dll; do
    cp "$work/program.exe" "$dir/$name"
  done
  echo "CMAKE_PROJECT_VERSION:STATIC=1.0" >"$dir/CMakeCache.txt"
}

case $mode in
  deb)
    copy_source
    in_other_settings build_copy "$1" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
    first=("$(orvo_debian_package "$1" "$work/first")")
    second=("$(in_other_settings orvo_debian_package "$other/build-package" "$work/second")")
    ;;
  windows)
    copy_source
    first=("$@")
    in_other_settings "$other/scripts/package" --windows >"$work/second" 2>"$work/build.log" ||
      { cat "$work/build.log" >&2; exit 1; }
    mapfile -t second <"$work/second"
    ;;
  windows-tree)
    for tool in makensis x86_64-w64-mingw32-g++-posix python3; do
      command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/test installs it)"; exit 77; }
    done
    printf 'int main() { return 0; }\n' >"$work/program.cpp"
    x86_64-w64-mingw32-g++-posix "$work/program.cpp" -o "$work/program.exe"
    windows_tree "$work/first"
    find "$work/first" -exec touch --date='2001-02-03 04:05:06' {} +
    in_other_settings windows_tree "$other"
    mapfile -t first < <("$src/scripts/package" --windows-tree "$work/first")
    mapfile -t second < <(in_other_settings "$src/scripts/package" --windows-tree "$other")
    # The installer keeps the times of the files it holds: staged now, they must carry the source's.
    stamped=$(find "$work/first/orvo-1.0" "$other/orvo-1.0" \( -newermt "@$SOURCE_DATE_EPOCH" -o \
                   ! -newermt "@$((SOURCE_DATE_EPOCH - 1))" \) -print)
    [ -z "$stamped" ] || { echo "FAIL: staged files without the source's time: $stamped" >&2; exit 1; }
    ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac

[ "${#first[@]}" -gt 0 ] || { echo "FAIL: no packages to compare" >&2; exit 1; }
failures=0
for index in "${!first[@]}"; do
  one=${first[$index]} two=${second[$index]:-}
  if [ "${one##*/}" != "${two##*/}" ]; then
    echo "FAIL: the second build made '${two##*/}' for '${one##*/}'" >&2
    failures=$((failures + 1))
  elif cmp -s "$one" "$two"; then
    echo "same bytes: ${one##*/} ($(stat -c %s "$one") bytes), the second made in ${two%/*}"
  else
    echo "FAIL: two builds of the same source give two ${one##*/}:" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$one" "$two" | head -n 300 >&2 || true
    else
      cmp "$one" "$two" >&2 || true
    fi
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
