#!/usr/bin/env bash
# Reads through a real PulseAudio server of the test's own and checks, from the null sink's
# monitor, that the letters are heard; that the stream is named while it plays, closed once
# nothing has played for a few seconds, and that the next reading is heard again. Then kills the
# server in the middle of a reading, starts it again, and checks that the next reading is heard,
# and that the program said once on stderr that sound was lost and once that it is back. Last, a
# new default output (as when headphones are plugged in) takes the sound from there on.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
source "$E2E_LIB/pulse_lib.sh"
e2e_init "$@"
trap 'pulse_cleanup; e2e_cleanup' EXIT

e2e_require Xvfb xdotool pulseaudio parec pactl
e2e_need_checker

e2e_start_xvfb
pulse_setup
pulse_start

# The program on SDL's own choice of output, as on a desktop.
XDG_CONFIG_HOME="$E2E_TMP/config" QT_QPA_PLATFORM=xcb "$program" >"$E2E_TMP/program.log" 2>&1 &
pid=$!
E2E_PIDS="$pid"
wid="$(e2e_wait_window Tingaro9 30)"
e2e_focus "$wid"

# Puts text $1 in the text box, caret at its start, and presses Read (lshojeb, at 70,1 in the
# client area below the menu bar).
read_text() {
  xdotool mousemove --window "$wid" 300 150 click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key --clearmodifiers ctrl+Home
  sleep 0.3
  e2e_press_read "$wid"
}

# Waits up to $2 seconds until recording $1 holds exactly the recordings named after it; if it
# never does, says what was heard.
wait_heard() {
  local recording="$1" seconds="$2"
  shift 2
  e2e_heard_within "$recording" "$bin/PERKO" "$seconds" "$@" && return 0
  "$checker" "$recording" "$bin/PERKO" "$@" || true
  return 1
}

# Reads text $2 while recording the monitor into $1.raw and checks that exactly the recordings
# named after it are heard. On a busy machine a late player thread can cost a letter a few
# milliseconds, which the exact check sees; one more reading is allowed for that.
read_heard() {
  local name="$1" text="$2" try
  shift 2
  for try in 1 2; do
    pulse_record "$E2E_TMP/$name-$try.raw"
    read_text "$text"
    if wait_heard "$E2E_TMP/$name-$try.raw" 15 "$@"; then
      pulse_stop_recording
      return 0
    fi
    pulse_stop_recording
    echo "note: reading $try of \"$text\" ($name) was not heard exactly"
  done
  return 1
}

# --- Heard through the server. ------------------------------------------------------------------
# The output opens at the first sound; a stream's first moments through a null sink can stutter
# on a busy machine, so one letter goes before the recorded reading.
pulse_record "$E2E_TMP/warm.raw"
read_text "a"
wait_heard "$E2E_TMP/warm.raw" 15 01.9 || echo "note: the very first letter was not heard whole"
pulse_stop_recording
read_heard first "Dhe" 05.9 06.9 || e2e_fail "the first reading was not heard"

# --- The stream: named while it plays, gone a few idle seconds later, back for the next sound. --
pactl list sink-inputs >"$E2E_TMP/inputs.txt"
for property in 'application.name = "Tingaro9"' 'application.icon_name = "tingaro9"' \
  'media.role = "a11y"'; do
  grep -qF "$property" "$E2E_TMP/inputs.txt" ||
    e2e_fail "the stream lacks $property: $(cat "$E2E_TMP/inputs.txt")"
done
for i in $(seq 1 100); do
  [ -z "$(pactl list short sink-inputs)" ] && break
  sleep 0.1
done
[ -z "$(pactl list short sink-inputs)" ] ||
  e2e_fail "the stream is still open 10 s after the last sound: $(pactl list sink-inputs)"
read_heard after_idle "Dhe" 05.9 06.9 || e2e_fail "the first reading after the stream closed was not heard"

# --- The server dies in the middle of a reading and comes back. --------------------------------
read_text "a b c d e f g h i j k l m n o p q r s t u v x y z a b c d e f g h i j k l m n o p"
sleep 1.5
pulse_kill
# The reading goes on at its pace, silently, for a while without a server.
sleep 2
kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended when the server died"
pulse_start
# The reading that was going on is heard again within a few letters.
pulse_record "$E2E_TMP/back.raw"
sleep 3
pulse_stop_recording
"$checker" "$E2E_TMP/back.raw" "$bin/PERKO" | grep -q '[0-9][0-9]\.9' ||
  e2e_fail "the reading going on when the server came back stayed silent"
# Stop (naleb, at 151,1): the current word ends, then the reading.
xdotool mousemove --window "$wid" 188 37 click 1
sleep 1.5

read_heard second "Dhe" 05.9 06.9 ||
  e2e_fail "the reading after the server came back was not heard"

# --- Headphones plugged in: a new default output, which the open stream follows. -------------
pactl load-module module-null-sink sink_name=tingaro_other rate=48000 channels=1 format=s16le \
  >/dev/null
pactl set-default-sink tingaro_other
PULSE_SINK=tingaro_other
read_heard other "Dhe" 05.9 06.9 || e2e_fail "the reading did not follow the new default output"

e2e_exit_through_menu "$wid" "$pid"

log="$E2E_TMP/program.log"
[ "$(grep -c "no sound" "$log")" -eq 1 ] || e2e_fail "the lost output was not told exactly once"
[ "$(grep -c "sound output is back" "$log")" -eq 1 ] ||
  e2e_fail "the output's return was not told exactly once"
echo "--- program log ---"
cat "$log"
echo "PASS"
