#!/usr/bin/env bash
# The sound output around the times nothing plays, through a real sound server, in one run under
# Xvfb, for the program in BIN_DIR and (when given) an earlier build OLD_PROGRAM side by side:
#  1. the program's processor time (utime + stime from /proc/PID/stat, in ticks) over 30 s
#     before any sound, and again over 30 s from 5 s after a short reading ("Dhe"), with the
#     number of the server's sink inputs (open streams) at the start of each;
#  2. with the key echo on, key press -> first loud sample (bench_keyecho_latency, recorded from
#     the null sink's monitor): median over 20 presses 5 s apart, each finding the output closed
#     again (a cold start), and over 20 presses 0.7 s apart, as in typing (the output open).
#     Each is the time from the press to the moment the sound's first loud sample reached the
#     recording (bench_keyecho_latency's `arrival`): the monitor's timeline is no clock here, as
#     the server gives it no time for the moments a new stream takes to start. These figures
#     hold the recording's own delay too (a few ms): upper bounds. The typing case is also given
#     as the place in the recording (`file`, as measure.sh does it with the disk driver).
# First through PulseAudio, then through PipeWire with pipewire-pulse (as Debian 12's desktop
# runs it), when pipewire, pipewire-pulse and wireplumber are installed. SDL is told to use its
# PulseAudio driver both times: that is the road to either server.
# Usage: bench/sound/idle_output.sh BIN_DIR [OLD_PROGRAM]
#   BIN_DIR holds tingaro9, PERKO and bench_keyecho_latency; OLD_PROGRAM has PERKO beside it.
set -euo pipefail
bin="$(cd "$1" && pwd)"
old="${2:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../tests/support/shell/e2e_lib.sh"
source "$here/../../tests/support/shell/pulse_lib.sh"
e2e_setup
PW_PIDS=""
# PipeWire's session manager needs a session bus; one of the run's own.
start_session_bus() {
  dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/bus" >/dev/null 2>&1 &
  PW_PIDS="$!"
  local i
  for i in $(seq 1 50); do
    [ -s "$E2E_TMP/bus" ] && break
    sleep 0.1
  done
  DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$E2E_TMP/bus")"
  export DBUS_SESSION_BUS_ADDRESS
}
stop_pipewire() {
  local pid
  for pid in $PW_PIDS; do kill "$pid" 2>/dev/null || true; done
  for pid in $PW_PIDS; do wait "$pid" 2>/dev/null || true; done
  PW_PIDS=""
}
trap 'pulse_cleanup; stop_pipewire; e2e_cleanup' EXIT
e2e_require Xvfb xdotool pactl parec
e2e_start_xvfb
pulse_setup
hz=$(getconf CLK_TCK)
printf 'Dhe\n' >"$E2E_TMP/fjala.txt"

start_pulseaudio() { pulse_start; }
# pipewire, its session manager and its PulseAudio server, with a null sink like pulse_start's.
start_pipewire() {
  rm -rf "$PULSE_RUNTIME_PATH" # what a killed PulseAudio left
  start_session_bus
  pipewire >"$E2E_TMP/pipewire.log" 2>&1 &
  PW_PIDS+=" $!"
  sleep 0.5
  wireplumber >"$E2E_TMP/wireplumber.log" 2>&1 &
  PW_PIDS+=" $!"
  pipewire-pulse >"$E2E_TMP/pipewire-pulse.log" 2>&1 &
  PW_PIDS+=" $!"
  local i
  for i in $(seq 1 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl info >/dev/null 2>&1 || e2e_fail "pipewire-pulse did not start: $(tail "$E2E_TMP"/pipewire*.log)"
  pactl load-module module-null-sink sink_name="$PULSE_SINK" rate=48000 channels=1 \
    format=s16le >/dev/null
  # The session manager makes the new sink known before it can be the default.
  for i in $(seq 1 50); do
    pactl set-default-sink "$PULSE_SINK" 2>/dev/null && return 0
    sleep 0.1
  done
  e2e_fail "PipeWire's sink cannot be made the default: $(tail "$E2E_TMP"/wireplumber.log)"
}

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
inputs() { pactl list short sink-inputs | wc -l; }
# Ticks over 30 s, and the sink inputs open as they began.
idle_30s() {
  local open before after
  open=$(inputs)
  before=$(ticks)
  sleep 30
  after=$(ticks)
  echo "$((after - before)) ticks (${open} open stream(s) at the start)"
}
median_of() { grep '^median' "$1" | sed 's/ ms over .*//; s/median: //' || echo "-"; }

# Measures program $1 (label $2) on the server running.
measure() {
  local program="$1" label="$2" before after
  env XDG_CONFIG_HOME="$E2E_TMP/config" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=pulseaudio \
    "$program" "$E2E_TMP/fjala.txt" >>"$E2E_TMP/program.log" 2>&1 &
  pid=$!
  E2E_PIDS="$pid"
  wid="$(e2e_wait_window Tingaro9 30)"
  e2e_focus "$wid"
  sleep 2
  before="$(idle_30s)"
  e2e_press_read "$wid"
  sleep 6
  after="$(idle_30s)"
  e2e_check_key_echo "$wid"
  pulse_record "$E2E_TMP/keys.raw"
  "$bin/bench_keyecho_latency" "$E2E_TMP/keys.raw" 20 arrival 5000 >"$E2E_TMP/cold.txt" || true
  local mode
  for mode in arrival file; do
    pulse_stop_recording
    pulse_record "$E2E_TMP/keys.raw"
    "$bin/bench_keyecho_latency" "$E2E_TMP/keys.raw" 20 "$mode" 700 >"$E2E_TMP/warm-$mode.txt" ||
      true
  done
  pulse_stop_recording
  e2e_choose_exit "$wid"
  e2e_wait_exit "$pid" 15
  E2E_PIDS=""
  printf '  %-8s idle before any sound: %s\n' "$label" "$before"
  printf '  %-8s idle after a reading:  %s\n' "" "$after"
  printf '  %-8s key -> sound heard, presses 5 s apart: median %s ms; 0.7 s apart: %s ms\n' "" \
    "$(median_of "$E2E_TMP/cold.txt")" "$(median_of "$E2E_TMP/warm-arrival.txt")"
  printf '  %-8s key -> sound in the recording, 0.7 s apart: median %s ms\n' "" \
    "$(median_of "$E2E_TMP/warm-file.txt")"
}

servers=(pulseaudio)
if command -v pipewire >/dev/null && command -v pipewire-pulse >/dev/null &&
  command -v wireplumber >/dev/null && command -v dbus-daemon >/dev/null; then
  servers+=(pipewire)
else
  echo "(PipeWire left out: pipewire, pipewire-pulse or wireplumber is not installed)"
fi
echo "processor time at $hz ticks a second; key press -> first loud sample through the server"
for server in "${servers[@]}"; do
  echo "$server:"
  "start_$server"
  [ -z "$old" ] || measure "$old" before
  measure "$bin/tingaro9" after
  pulse_kill
  stop_pipewire
done
