#!/usr/bin/env bash
# With the key-echo box checked, letter keys typed into the program and into another program's
# window are heard, in order, and nothing else is; closing the window with the echo on ends the
# program with exit code 0.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool xmessage
e2e_need_checker

e2e_start_on_xvfb "$program"
e2e_check_key_echo "$wid"

# One key at a time, each after the previous sound has ended, so that the order is the order
# of the presses. Keys into the program's own text box first.
tap() {
  xdotool key --clearmodifiers "$1"
  sleep 0.8
}
tap e

# Then into another program's window, which has the keyboard focus.
xmessage -title KeyEchoOther "another program" &
xmessage_pid=$!
E2E_PIDS="$pid $xmessage_pid"
other="$(e2e_wait_window KeyEchoOther 30)"
e2e_focus "$other"
tap q
tap w      # no recording of its own: silent
tap 1      # no letter
tap Shift_L
tap shift+h
tap comma

# Close the program with the echo still on: "Skedari", up to its last item, "Mshele". The other
# window, which covers the menu bar, goes first.
kill "$xmessage_pid"
wait "$xmessage_pid" 2>/dev/null || true
E2E_PIDS="$pid"
e2e_focus "$wid"
e2e_choose_exit "$wid"
started=$(date +%s%N)
e2e_expect_clean_exit "$pid" 10
ended=$(date +%s%N)
echo "closed with the echo on in $(((ended - started) / 1000000)) ms"

e2e_expect_heard "$stream" "$bin/PERKO" "the echoed sounds differ from the keys" 06.9 20.9 10.9
echo "PASS"
