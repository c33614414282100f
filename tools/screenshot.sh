#!/usr/bin/env bash
# Takes a picture of one of Tingaro9's windows on a private Xvfb display, with settings of its own:
#   window    the main window as it comes up (the default);
#   recorder  the recorder, opened from the Voice menu the way a user opens it, with a voice whose
#             first letters are recorded (copies of the program's own recordings stand in for them).
# Usage: tools/screenshot.sh [window|recorder] [PROGRAM [OUTPUT.png]]
#   PROGRAM defaults to build/bin/tingaro9, OUTPUT to docs/tingaro9-window.png or
#   docs/tingaro9-recorder.png.
# Needs xwd (x11-apps) and pnmtopng (netpbm); installs them when missing. They are only needed
# here, not by the program or its tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
what=window
case "${1:-}" in
  window | recorder) what="$1"; shift ;;
esac
program="${1:-$root/build/bin/tingaro9}"
output="${2:-$root/docs/tingaro9-$what.png}"
source "$root/scripts/common.sh"
tingaro_install_packages x11-apps netpbm xvfb xdotool
source "$root/tests/support/shell/e2e_lib.sh"
e2e_setup
e2e_start_xvfb

if [ "$what" = recorder ]; then
  voice="$E2E_TMP/data/tingaro9/voices/Mësuesja"
  mkdir -p "$voice"
  for n in 01 02 03 04 05 06 07 08 09 10 11; do
    cp "$root/resources/PERKO/$n.9" "$voice/"
  done
  # e2e_start_program gives the program the settings folder $E2E_TMP/config.
  mkdir -p "$E2E_TMP/config/tingaro9"
  printf '[General]\nvoice=Mësuesja\n' >"$E2E_TMP/config/tingaro9/tingaro9.conf"
  export XDG_DATA_HOME="$E2E_TMP/data" SDL_DISKAUDIOFILEIN="$root/resources/PERKO/01.9"
fi

e2e_start_program "$program" /dev/null
shown="$E2E_WID"
if [ "$what" = recorder ]; then
  shown="$(e2e_open_recorder "$E2E_WID")"
  # Move to the sixth tile (e ë) from the keyboard, so that its waveform shows.
  xdotool key Right Right Right Right Right
  sleep 0.5
fi
xwd -silent -id "$shown" | xwdtopnm 2>/dev/null | pnmtopng >"$output"
echo "$output"
