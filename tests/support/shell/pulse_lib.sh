# A PulseAudio server of the test's own, for the scripts that play through a real sound server.
# Sourced after e2e_lib.sh and e2e_setup; the caller sets `set -euo pipefail`.
#
# The server runs in a runtime folder under E2E_TMP, loads no configuration and has one sink, a
# null sink at the player's own format (16-bit mono at 48 kHz), so that its monitor hands back
# exactly the samples that were played. Clients started after pulse_setup find it (and only it)
# through XDG_RUNTIME_DIR; they never start a server of their own.

PULSE_PID=""
PULSE_REC_PID=""
PULSE_SINK=tingaro_null

pulse_setup() {
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
  export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
  export PULSE_CLIENTCONFIG="$E2E_TMP/pulse-client.conf"
  printf 'autospawn = no\n' >"$PULSE_CLIENTCONFIG"
  # Also the server's: its cookie and state stay in the scratch folder.
  export PULSE_STATE_PATH="$E2E_TMP/pulse-state"
  export PULSE_COOKIE="$E2E_TMP/pulse-cookie"
}

# Starts the server (again) and waits until it takes clients.
pulse_start() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --log-target=stderr \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$PULSE_RUNTIME_PATH/native" \
    -L "module-null-sink sink_name=$PULSE_SINK rate=48000 channels=1 format=s16le" \
    >>"$E2E_TMP/pulse.log" 2>&1 &
  PULSE_PID=$!
  e2e_wait_until "$PULSE_PID" 10 pactl info ||
    e2e_fail "PulseAudio did not start: $(tail -n 20 "$E2E_TMP/pulse.log")"
  pactl set-default-sink "$PULSE_SINK"
}

# Kills the server as a crash would: no goodbye to its clients.
pulse_kill() {
  [ -n "$PULSE_PID" ] || return 0
  kill -9 "$PULSE_PID" 2>/dev/null || true
  wait "$PULSE_PID" 2>/dev/null || true
  PULSE_PID=""
  PULSE_REC_PID=""
}

# Records the null sink's monitor into file $1, in the player's format, until pulse_stop_recording.
# Returns once the recording runs: an idle null sink wakes up only after up to two seconds.
pulse_record() {
  local i
  parec -d "$PULSE_SINK.monitor" --raw --format=s16le --rate=48000 --channels=1 \
    --latency-msec=2 >"$1" 2>>"$E2E_TMP/parec.log" &
  PULSE_REC_PID=$!
  for i in $(seq 1 100); do
    [ "$(stat -c %s "$1")" -ge 9600 ] && return 0
    sleep 0.05
  done
  e2e_fail "the recording of the null sink did not start: $(cat "$E2E_TMP/parec.log")"
}

pulse_stop_recording() {
  [ -n "$PULSE_REC_PID" ] || return 0
  kill "$PULSE_REC_PID" 2>/dev/null || true
  wait "$PULSE_REC_PID" 2>/dev/null || true
  PULSE_REC_PID=""
}

pulse_cleanup() {
  pulse_stop_recording
  pulse_kill
}
