# Shared by scripts/run and scripts/test: installs what the build needs and builds one tree.
# Sourced, not run.

ORVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVO_PACKAGES=(g++ cmake make pkg-config qt6-base-dev libgl1-mesa-dev libgtest-dev libgmock-dev
               libbenchmark-dev fonts-liberation clang-format
               desktop-file-utils appstream man-db groff-base dpkg-dev lintian
               nlohmann-json3-dev
               xvfb xauth xdotool openbox  # the real-window test
               clang libclang-rt-14-dev  # the fuzz targets: clang and libFuzzer's runtime
               g++-mingw-w64-x86-64-posix wine64 wine)  # the Windows phase: cross build, tests under Wine

orvo_missing_packages() {
  local pkg missing=()
  for pkg in "${ORVO_PACKAGES[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" = 'install ok installed' ] || missing+=("$pkg")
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

# orvo_build DIR [cmake options...]: configure (a no-op when nothing changed), then build incrementally.
# ORVO_TARGET, when set, builds that target alone.
orvo_build() {
  local dir=$1; shift
  cmake -S "$ORVO_ROOT" -B "$ORVO_ROOT/$dir" "$@" >/dev/null
  cmake --build "$ORVO_ROOT/$dir" -j "$(nproc)" ${ORVO_TARGET:+--target "$ORVO_TARGET"}
}
