# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Usage (sourced): tingaro_setup BUILD_DIR [extra cmake args...]
set -euo pipefail

TINGARO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the program and the test suite need.
TINGARO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libsdl2-dev libx11-dev libxi-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool
  x11-utils libxtst-dev
  pulseaudio pulseaudio-utils
  appstream desktop-file-utils groff-base dpkg-dev file
  # setxkbmap: the key state's layout tests switch keyboard layouts with it.
  x11-xkb-utils
  # Qt's Wayland plug-in, without which the program cannot start on a Wayland-only desktop;
  # weston and its module headers run the Wayland end-to-end test.
  qt6-wayland weston libweston-10-dev
  dbus at-spi2-core python3-pyatspi
  openbox python3-xlib
  libarchive-dev
  # Words spoken after their letters (libespeak-ng, its Albanian voice) and the reading written
  # as an audio file (libsndfile).
  libespeak-ng-dev espeak-ng-data libsndfile1-dev
)

tingaro_install_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

tingaro_build() {
  local build_dir="$1"; shift
  cmake -S "$TINGARO_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$build_dir" --parallel "$(nproc)"
}
