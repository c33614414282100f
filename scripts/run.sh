#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tingaro9.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tingaro9 needs a graphical desktop, and none was found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
tingaro_install_packages "${TINGARO_PACKAGES[@]}"
build_dir="${TINGARO_BUILD_DIR:-$TINGARO_ROOT/build}"
tingaro_build "$build_dir" -DTINGARO_BUILD_TESTS=OFF
exec "$build_dir/bin/tingaro9"
