# Shared by scripts/run and scripts/test: installs what the build needs and builds one tree.
# Sourced, not run.

ORVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What building and running the editor needs: scripts/run installs these alone.
ORVO_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl1-mesa-dev fonts-liberation)
# What the tests, benchmarks, packaging and fuzzing add: scripts/test installs these as well.
ORVO_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev clang-format lld
                    desktop-file-utils appstream man-db groff-base dpkg-dev lintian
                    xvfb xdotool openbox                      # the real-window test
                    dbus-daemon at-spi2-core python3-pyatspi  # the accessibility bus test
                    shared-mime-info xdg-utils libglib2.0-bin  # the file manager test: file types, gio open
                    weston qt6-wayland                        # the Wayland test: a headless compositor
                    cups printer-driver-cups-pdf poppler-utils  # the print-server test
                    clang libclang-rt-14-dev                  # the fuzz targets: clang and libFuzzer's runtime
                    g++-mingw-w64-x86-64-posix wine64 wine    # the Windows phase: cross build, tests under Wine,
                    fonts-wine                                # with the fonts a Windows user has
                    nsis diffoscope)                          # the installer and its file types; what differs in a rebuild

# orvo_missing_packages PKG...: those of the packages that are not installed.
orvo_missing_packages() {
  local pkg missing=()
  for pkg in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" = 'install ok installed' ] || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

# orvo_install_packages PKG...: installs those that are missing, without the packages they merely recommend
# (which would bring a print server's network daemons along, among others).
orvo_install_packages() {
  local missing
  missing=$(orvo_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing: $missing" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends $missing" >&2
    echo "then run this command again." >&2
    exit 1
  fi
  echo "Installing: $missing"
  apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# The instrumented tree: clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage.
# It builds every test and every fuzz target once; scripts/test runs the tests in it, scripts/fuzz the targets.
# Unoptimised, with line tables only: all that a sanitizer's report needs, in a sixth less build time than
# full debug information (-O1 builds a quarter slower and saves less than that in the tests).
ORVO_SANITIZER_TREE=(build-asan -DCMAKE_CXX_COMPILER=clang++ -DORVO_FUZZ=ON -DORVO_BUILD_BENCH=OFF
                     -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only)

# orvo_jobs: how many jobs a build or a test run starts at once: ORVO_JOBS where set (a shared machine), else
# one a core.
orvo_jobs() {
  echo "${ORVO_JOBS:-$(nproc)}"
}

# orvo_build DIR [cmake options...]: configure (a no-op when nothing changed), then build incrementally with
# Ninja. A tree set up earlier for another generator is set up afresh. ORVO_TARGET, when set, builds those
# targets alone (names parted by blanks).
orvo_build() {
  local dir=$1; shift
  local fresh=()
  if [ -f "$ORVO_ROOT/$dir/CMakeCache.txt" ] &&
     ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$ORVO_ROOT/$dir/CMakeCache.txt"; then
    fresh=(--fresh)
  fi
  cmake "${fresh[@]}" -G Ninja -S "$ORVO_ROOT" -B "$ORVO_ROOT/$dir" "$@" >/dev/null
  cmake --build "$ORVO_ROOT/$dir" -j "$(orvo_jobs)" ${ORVO_TARGET:+--target $ORVO_TARGET}
}

# orvo_windows_qt_cache: the folder where scripts/windows-qt installs Qt for Windows, once per machine.
orvo_windows_qt_cache() {
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/orvo/qt-6.4.2-mingw"
}

# orvo_windows_qt_built: whether scripts/windows-qt has built Qt for Windows from what it would build it from now.
orvo_windows_qt_built() {
  grep -qxF "key $("$ORVO_ROOT/scripts/windows-qt" --key)" "$(orvo_windows_qt_cache)/built" 2>/dev/null
}

# The CMake options of a Windows tree: the MinGW-w64 toolchain, and the editor and the Qt rooms with the
# Qt for Windows of scripts/windows-qt where it is built, else the rooms without Qt alone.
orvo_windows_tree_options() {
  local qt
  qt=$(orvo_windows_qt_cache)
  echo "-DCMAKE_TOOLCHAIN_FILE=$ORVO_ROOT/cmake/mingw-w64.cmake"
  if orvo_windows_qt_built; then
    printf '%s\n' -DORVO_WITH_QT=ON "-DORVO_WINDOWS_QT=$qt" "-DCMAKE_PREFIX_PATH=$qt" -DQT_HOST_PATH=/usr \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  else
    echo -DORVO_WITH_QT=OFF
  fi
}

# orvo_wine_fonts PREFIX: puts Wine's own fonts (fonts-wine: Tahoma, MS Sans Serif and the others a Windows
# user has) into the system's font folder of the Wine prefix, where every program finds them; without them
# the toolkit falls back to whatever face comes first. MS Sans Serif is a raster font (.fon), as on Windows:
# Wine leaves out the bitmap-only ms_sans_serif.ttf, and the dialogs would be drawn in a fallback face.
orvo_wine_fonts() {
  local folder="$1/drive_c/windows/Fonts"
  mkdir -p "$folder"
  cp -u /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$folder/"
}

# orvo_source_date_epoch: the time a release of this tree stands for, in seconds since 1970, and so every time
# stamp in its packages: SOURCE_DATE_EPOCH where it is set, else the time of the commit that a source archive
# was made of (git archive writes it into the line below, .gitattributes), else the last commit's.
orvo_source_date_epoch() {
  local archived='$Format:%ct$'
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
  elif [[ $archived != *Format* ]]; then
    echo "$archived"
  elif ! git -C "$ORVO_ROOT" log -1 --format=%ct 2>/dev/null; then
    echo "$ORVO_ROOT is neither a clone nor a source archive: set SOURCE_DATE_EPOCH" >&2
    return 1
  fi
}

# orvo_debian_package TREE OUTDIR: the Debian package of the built tree TREE, made with CPack into OUTDIR;
# prints its path. The same tree gives the same bytes: every member carries the source's time, and the modes
# of the package's folders and members do not follow the caller's umask.
orvo_debian_package() {
  local tree=$1 out=$2 epoch
  epoch=$(orvo_source_date_epoch)
  rm -f "$out"/orvo_*.deb
  (umask 022 && SOURCE_DATE_EPOCH=$epoch cpack -G DEB --config "$tree/CPackConfig.cmake" -B "$out" >/dev/null)
  ls "$out"/orvo_*.deb
}
