#!/usr/bin/env bash
# The recorder on a real PulseAudio server of the test's own, as a screen reader hears it over
# AT-SPI: the letter tiles are list items whose names say whether the letter is recorded and
# whose selection is the letter chosen, never "checked"; a microphone plugged in while the window
# is open (a null source loaded into the server) is noticed within 2 s and one pulled out
# (unloaded) is said, each as an announcement of the status line.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
source "$E2E_LIB/pulse_lib.sh"
# A session bus of its own, whose accessibility bus the test reads; it ends with this script.
e2e_on_own_session_bus "${BASH_SOURCE[0]}" "$@"
e2e_init "$@"
bus_runtime="$XDG_RUNTIME_DIR"
trap 'pulse_cleanup; e2e_cleanup; rm -rf "$bus_runtime"' EXIT

e2e_require Xvfb xdotool pulseaudio pactl /usr/bin/python3
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || e2e_fail "python3-pyatspi is not installed"
client() { /usr/bin/python3 -u "$here/recorder_access.py" "$@"; }

e2e_start_xvfb
pulse_setup
pulse_start

# A voice of the teacher's with her b recorded.
export XDG_DATA_HOME="$E2E_TMP/data"
mkdir -p "$XDG_DATA_HOME/tingaro9/voices/Mesuesja"
cp "$bin/PERKO/02.9" "$XDG_DATA_HOME/tingaro9/voices/Mesuesja/02.9"

# The program on SDL's own choice of sound system, as on a desktop: the server's only source is
# the null sink's monitor, which is no microphone.
XDG_CONFIG_HOME="$E2E_TMP/config" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$program" >"$E2E_TMP/program.log" 2>&1 &
pid=$!
E2E_PIDS="$pid"
wid="$(e2e_wait_window Tingaro9 30)"
e2e_focus "$wid"

recorder="$(e2e_open_recorder "$wid")"

client tiles a || e2e_fail "the tiles as the first tile is chosen"
xdotool key Right
client tiles b || e2e_fail "the tiles after Right"

# Waits until the status line is announced with text $1 while command $2... runs; at most 2 s
# after the command.
announced() {
  local text="$1" log="$E2E_TMP/announce.log" listener i
  shift
  client announce "$text" 2.5 >"$log" 2>&1 &
  listener=$!
  for i in $(seq 1 100); do grep -q listening "$log" && break; sleep 0.1; done
  grep -q listening "$log" || e2e_fail "the client never listened: $(cat "$log")"
  "$@"
  wait "$listener" || e2e_fail "$(cat "$log")"
  grep announced "$log"
}

plug_in() { module="$(pactl load-module module-null-source source_name=tingaro_mic)"; }
announced "U gjet një mikrofon" plug_in
announced "Mikrofoni u hoq" pactl unload-module "$module"

xdotool key Escape
e2e_focus "$wid"
e2e_choose_exit "$wid"
e2e_expect_clean_exit "$pid" 10 "the program did not close"
echo "PASS"
