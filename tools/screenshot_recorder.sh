#!/usr/bin/env bash
# Takes a picture of the recorder window, opened from the Voice menu the way a user opens it, on a
# private Xvfb display, with a voice whose first letters are recorded (copies of the program's
# own recordings stand in for them).
# Usage: tools/screenshot_recorder.sh [PROGRAM [OUTPUT.png]]
#   PROGRAM defaults to build/bin/tingaro9, OUTPUT to docs/tingaro9-recorder.png.
# Needs xwd (x11-apps) and pnmtopng (netpbm); installs them when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/bin/tingaro9}"
output="${2:-$root/docs/tingaro9-recorder.png}"
source "$root/scripts/common.sh"
tingaro_install_packages x11-apps netpbm xvfb xdotool
source "$root/tests/e2e/e2e_lib.sh"
e2e_setup
e2e_start_xvfb

voice="$E2E_TMP/data/tingaro9/voices/Mësuesja"
mkdir -p "$voice"
for n in 01 02 03 04 05 06 07 08 09 10 11; do
  cp "$root/resources/PERKO/$n.9" "$voice/"
done
mkdir -p "$E2E_TMP/config/tingaro9"
printf '[General]\nvoice=Mësuesja\n' >"$E2E_TMP/config/tingaro9/tingaro9.conf"

XDG_DATA_HOME="$E2E_TMP/data" XDG_CONFIG_HOME="$E2E_TMP/config" \
QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
SDL_DISKAUDIOFILEIN="$root/resources/PERKO/01.9" \
  "$program" >"$E2E_TMP/program.log" 2>&1 &
E2E_PIDS=$!
wid="$(e2e_wait_window Tingaro9 30)"
e2e_focus "$wid"
# Skedari, then three menus to the right: Zëri. Its items from the end: Importo, Eksporto,
# Regjistro zërin.
e2e_open_file_menu "$wid"
xdotool key Right Right Right
sleep 0.3
xdotool key Up Up Up Return
recorder="$(e2e_wait_window "Regjistro zërin" 30)"
e2e_focus "$recorder"
# Move to the sixth tile (e ë) from the keyboard, so that its waveform shows.
xdotool key Right Right Right Right Right
sleep 0.5
xwd -silent -id "$recorder" | xwdtopnm 2>/dev/null | pnmtopng >"$output"
echo "$output"
