# Shared by scripts/run and scripts/test: installs what the build needs and builds one tree.
# Sourced, not run.

ORVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVO_PACKAGES=(g++ cmake ninja-build lld pkg-config qt6-base-dev libgl1-mesa-dev libgtest-dev libgmock-dev
               libbenchmark-dev fonts-liberation clang-format
               desktop-file-utils appstream man-db groff-base dpkg-dev lintian
               nlohmann-json3-dev
               xvfb xauth xdotool openbox  # the real-window test
               clang libclang-rt-14-dev)  # the fuzz targets: clang and libFuzzer's runtime

orvo_missing_packages() {
  local pkg missing=()
  for pkg in "${ORVO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

orvo_install_packages() {
  local missing
  missing=$(orvo_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing: $missing" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    echo "then run this command again." >&2
    exit 1
  fi
  echo "Installing: $missing"
  apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

# The instrumented tree: clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage.
# It builds every test and every fuzz target once; scripts/test runs the tests in it, scripts/fuzz the targets.
# Unoptimised, with line tables only: all that a sanitizer's report needs, in a sixth less build time than
# full debug information (-O1 builds a quarter slower and saves less than that in the tests).
ORVO_SANITIZER_TREE=(build-asan -DCMAKE_CXX_COMPILER=clang++ -DORVO_FUZZ=ON -DORVO_BUILD_BENCH=OFF
                     -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only)

# orvo_build DIR [cmake options...]: configure (a no-op when nothing changed), then build incrementally with
# Ninja. A tree set up earlier for another generator is set up afresh. ORVO_TARGET, when set, builds that
# target alone.
orvo_build() {
  local dir=$1; shift
  local fresh=()
  if [ -f "$ORVO_ROOT/$dir/CMakeCache.txt" ] &&
     ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$ORVO_ROOT/$dir/CMakeCache.txt"; then
    fresh=(--fresh)
  fi
  cmake "${fresh[@]}" -G Ninja -S "$ORVO_ROOT" -B "$ORVO_ROOT/$dir" "$@" >/dev/null
  cmake --build "$ORVO_ROOT/$dir" -j "$(nproc)" ${ORVO_TARGET:+--target "$ORVO_TARGET"}
}
