#!/usr/bin/env bash
# A teacher's voice from the running program, keyboard only: opens the recorder from the Voice
# menu, names a new voice, records the letter b from the "microphone" (SDL's disk driver reading
# a prepared sentence), chooses the voice in the menu and reads "ba". The output stream must hold
# her b and, for the a she has not recorded, the program's own a.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool
e2e_need_checker

# The microphone hears 0.3 s of silence, "o" and "u" said in one breath, then silence.
mic="$E2E_TMP/microphone.raw"
{
  head -c 28800 /dev/zero
  tail -c +45 "$bin/PERKO/18.9"
  tail -c +45 "$bin/PERKO/27.9"
  head -c 96000 /dev/zero
} >"$mic"
export SDL_DISKAUDIOFILEIN="$mic"
export XDG_DATA_HOME="$E2E_TMP/data"
voice="$XDG_DATA_HOME/tingaro9/voices/Mesuesja"

e2e_start_on_xvfb "$program"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "ba"
xdotool key --clearmodifiers ctrl+Home

recorder="$(e2e_open_recorder "$wid")"
# The first tile has the focus; "Zë i ri…" comes just before it.
xdotool key shift+Tab space
naming="$(e2e_wait_window "Zë i ri" 20)"
e2e_focus "$naming"
xdotool type --delay 40 "Mesuesja"
xdotool key Return
sleep 0.5
e2e_focus "$recorder"
# b is the second tile: R records, S stops and saves.
xdotool key Right r
sleep 1.6
xdotool key s
for i in $(seq 1 20); do [ -f "$voice/02.9" ] && break; sleep 0.2; done
[ -f "$voice/02.9" ] || e2e_fail "the recording of b was not saved in $voice"
xdotool key Escape
sleep 0.5

# Voice menu again: the fourth item from the end is the new voice.
e2e_focus "$wid"
e2e_open_file_menu "$wid"
xdotool key Right Right Right
sleep 0.3
xdotool key Up Up Up Up Return
sleep 0.3
# e2e_start_program gives the program the settings folder $E2E_TMP/config.
grep -q "voice=Mesuesja" "$E2E_TMP/config/tingaro9/tingaro9.conf" ||
  e2e_fail "the chosen voice was not stored"

# The heard letters are named against the program's recordings with her b in place of its own.
heard="$E2E_TMP/heard"
mkdir -p "$heard"
cp "$bin/PERKO/"*.9 "$heard/"
cp "$voice/02.9" "$heard/02.9"
e2e_press_read "$wid"
e2e_wait_heard "$stream" "$heard" 15 02.9 01.9

e2e_exit_through_menu "$wid" "$pid"
e2e_expect_heard "$stream" "$heard" "the reading did not play her b and the program's a" 02.9 01.9
echo "PASS"
