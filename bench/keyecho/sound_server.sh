#!/usr/bin/env bash
# Key echo through a real sound server, in one run under Xvfb:
#  1. key press -> first loud sample, median over 20 presses (bench_keyecho_latency), with
#     SDL's disk driver and then through a PulseAudio server of the run's own (null sink,
#     recorded from its monitor with parec), printed side by side;
#  2. the program's processor time over 10 s with the echo on while a key is held whose
#     recording cannot be played (a folder, a FIFO, a link to /dev/zero, 512 MB of junk).
# Usage: bench/keyecho/sound_server.sh BIN_DIR   (BIN_DIR holds tingaro9, PERKO and
# bench_keyecho_latency). PULSE_LATENCY_MSEC, when set, replaces the player's own request.
set -euo pipefail
bin="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../tests/support/shell/e2e_lib.sh"
source "$here/../../tests/support/shell/pulse_lib.sh"
e2e_setup
trap 'pulse_cleanup; e2e_cleanup' EXIT
e2e_start_xvfb

# Starts program $1 with the environment given after it, checks the key-echo box and plays one
# letter so that the output is open. Sets pid and wid.
start_echo() {
  local program="$1"
  shift
  env XDG_CONFIG_HOME="$E2E_TMP/config" QT_QPA_PLATFORM=xcb "$@" "$program" \
    >>"$E2E_TMP/program.log" 2>&1 &
  pid=$!
  E2E_PIDS="$pid"
  wid="$(e2e_wait_window Tingaro9 30)"
  e2e_focus "$wid"
  xdotool mousemove --window "$wid" 270 36 click 1
  sleep 0.5
  xdotool key z
  sleep 2
}

stop_program() {
  e2e_choose_exit "$wid"
  e2e_wait_exit "$pid" 15
  E2E_PIDS=""
}

median_line() { grep '^median' "$1" || echo "median: - (nothing heard)"; }

# --- 1. Latency: disk driver, then PulseAudio. ------------------------------------------------
start_echo "$bin/tingaro9" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/disk.raw"
"$bin/bench_keyecho_latency" "$E2E_TMP/disk.raw" 20 >"$E2E_TMP/disk.txt" || true
stop_program

pulse_setup
pulse_start
pulse_record "$E2E_TMP/pulse.raw"
start_echo "$bin/tingaro9"
"$bin/bench_keyecho_latency" "$E2E_TMP/pulse.raw" 20 monitor >"$E2E_TMP/pulse.txt" || true
sink_input="$(pactl list sink-inputs | grep -E 'Buffer Latency|Sink Latency' | tr -s ' \t' ' ' | paste -sd' ')"
stop_program
pulse_stop_recording

echo "key press -> first loud sample (20 presses each)"
printf '  %-22s %s\n' "SDL disk driver:" "$(median_line "$E2E_TMP/disk.txt")"
printf '  %-22s %s\n' "PulseAudio null sink:" "$(median_line "$E2E_TMP/pulse.txt")"
grep "recording's delay" "$E2E_TMP/pulse.txt" | sed 's/^/  PulseAudio /' || true
echo "  PulseAudio stream while the echo ran:$sink_input"

# --- 2. Processor time with an unplayable recording held under the echo. ----------------------
# A copy of the program whose A (01.9) is the broken recording.
copy="$E2E_TMP/copy"
mkdir -p "$copy"
cp -a "$bin/tingaro9" "$copy/"
cp -a "$bin/PERKO" "$copy/PERKO"
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
echo "processor time over 10 s, echo on, A held, its recording broken:"
for kind in folder fifo dev-zero junk-512M; do
  rm -rf "$copy/PERKO/01.9"
  case "$kind" in
    folder) mkdir "$copy/PERKO/01.9" ;;
    fifo) mkfifo "$copy/PERKO/01.9" ;;
    dev-zero) ln -s /dev/zero "$copy/PERKO/01.9" ;;
    junk-512M) truncate -s 512M "$copy/PERKO/01.9" ;;
  esac
  start_echo "$copy/tingaro9"
  xdotool keydown a
  sleep 1
  before=$(ticks)
  rss_before=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  sleep 10
  after=$(ticks)
  rss_after=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  xdotool keyup a
  sleep 0.5
  awk -v k="$kind" -v t=$((after - before)) -v hz="$hz" -v r0="$rss_before" -v r1="$rss_after" \
    'BEGIN { printf "  %-10s %5.2f %% of one core, resident %d -> %d KiB\n", k, 100 * t / hz / 10, r0, r1 }'
  stop_program
done
echo "what the program wrote to stderr:"
grep Tingaro9: "$E2E_TMP/program.log" | sed "s|$E2E_TMP|<tmp>|g" | sort | uniq -c
