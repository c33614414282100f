#!/usr/bin/env bash
# Measures the key echo under Xvfb with SDL's disk audio driver:
#  1. the program's processor time over 10 s with the echo on and no key pressed (and, for
#     comparison, after it is switched off again), from /proc/PID/stat, with the audio output
#     already open;
#  2. the delay from a key press (XTEST, as xdotool makes it) to the first loud sample of its
#     sound in the recorded output stream, median over 20 presses (bench_keyecho_latency).
# Usage: bench/keyecho/measure.sh BIN_DIR   (BIN_DIR holds tingaro9, bench_keyecho_latency)
set -euo pipefail
bin="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../tests/support/shell/e2e_lib.sh"
e2e_setup
e2e_start_xvfb

stream="$E2E_TMP/stream.raw"
e2e_start_program "$bin/tingaro9" "$stream"
pid="$E2E_PID"
wid="$E2E_WID"
sleep 2

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
cpu_over_10s() {
  local before after
  before=$(ticks)
  sleep 10
  after=$(ticks)
  awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f %% of one core (%d ticks at %d Hz)", 100 * t / hz / 10, t, hz }'
}
xdotool mousemove --window "$wid" 270 36 click 1
sleep 0.5
# The player opens the audio output at its first sound: one press before measuring.
xdotool key z
sleep 1.5
echo "echo on, idle:  $(cpu_over_10s)"

"$bin/bench_keyecho_latency" "$stream" 20
sleep 1
xdotool mousemove --window "$wid" 270 36 click 1
sleep 0.5
echo "echo off, idle: $(cpu_over_10s)"
e2e_choose_exit "$wid"
e2e_wait_exit "$pid" 10
E2E_PIDS=""
