#!/usr/bin/env bash
# Takes a picture of Tingaro9's main window as it comes up, on a private Xvfb display.
# Usage: tools/screenshot.sh [PROGRAM [OUTPUT.png]]
#   PROGRAM defaults to build/bin/tingaro9, OUTPUT to docs/tingaro9-window.png.
# Needs xwd (x11-apps) and pnmtopng (netpbm); installs them when missing. They are only needed
# here, not by the program or its tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/bin/tingaro9}"
output="${2:-$root/docs/tingaro9-window.png}"
source "$root/scripts/common.sh"
tingaro_install_packages x11-apps netpbm xvfb xdotool
source "$root/tests/e2e/e2e_lib.sh"
e2e_setup
e2e_start_xvfb

QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$program" >"$E2E_TMP/program.log" 2>&1 &
E2E_PIDS=$!
wid="$(e2e_wait_window Tingaro9 30)"
e2e_focus "$wid"
xwd -silent -id "$wid" | xwdtopnm 2>/dev/null | pnmtopng >"$output"
echo "$output"
