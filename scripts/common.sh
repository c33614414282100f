# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Usage (sourced): tingaro_setup BUILD_DIR [extra cmake args...]
set -euo pipefail

TINGARO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages that building and running the program need (scripts/run.sh installs these).
TINGARO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libsdl2-dev libx11-dev libxi-dev
  # The pictures are drawn from their SVG drawings at the screen's scale (Qt SVG).
  qt6-svg-dev
  libarchive-dev
  # Qt Linguist: the .ts translations are compiled to .qm at build time (lrelease, and the
  # CMake package that runs it).
  qt6-tools-dev qt6-l10n-tools
  # The faces the window design's fonts are drawn in.
  fonts-liberation fonts-dejavu-core
  # Qt's Wayland plug-in, without which the program cannot start on a Wayland-only desktop.
  qt6-wayland
)

# What the test suite and the benchmarks need besides (scripts/test.sh installs both lists).
TINGARO_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # The end-to-end tests: a private X display, input and window queries, a window manager.
  xvfb xauth xdotool
  x11-utils libxtst-dev
  openbox python3-xlib
  # A real sound server for the tests that play through one.
  pulseaudio pulseaudio-utils
  # The package, desktop entry, metadata and manual page checks.
  appstream desktop-file-utils groff-base dpkg-dev file
  # setxkbmap: the key state's layout tests switch keyboard layouts with it.
  x11-xkb-utils
  # weston and its module headers run the Wayland end-to-end test.
  weston libweston-10-dev
  # The accessibility test reads the program through a real AT-SPI bus.
  dbus at-spi2-core python3-pyatspi
  # Words spoken after their letters (libespeak-ng, its Albanian voice) and the reading written
  # as an audio file (libsndfile): their headers for the tests and benchmarks that use them;
  # espeak-ng's own program renders each word for the end-to-end test to compare with.
  libespeak-ng-dev espeak-ng-data libsndfile1-dev espeak-ng
)

# The Debian package: debhelper builds it from debian/ (its other build dependencies are in the
# list above), lintian checks it (tests/package/deb_test.sh, run by .ci/run). PipeWire and its
# PulseAudio server are measured against PulseAudio by bench/sound/idle_output.sh.
TINGARO_DEB_PACKAGES=(
  debhelper lintian
  pipewire pipewire-pulse wireplumber
)
TINGARO_TEST_PACKAGES+=("${TINGARO_DEB_PACKAGES[@]}")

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
