#!/usr/bin/env bash
# Types a short text into the program under Xvfb, presses Read, and checks from the recorded
# output stream that the right letter recordings were played in the right order. Also checks
# that the program and the run command refuse plainly to start without any display.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool
e2e_need_checker

# --- Without a display: one sentence on stderr, exit code 1, no Qt abort. ---------------------
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
code=$?
set -e
[ "$code" -eq 1 ] || e2e_fail "without a display the program exited with $code, not 1"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "expected one line on stderr, got: $(cat "$E2E_TMP/err")"
grep -qi "display" "$E2E_TMP/err" || e2e_fail "the message does not mention the display"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY bash "$here/../../scripts/run.sh" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
code=$?
set -e
[ "$code" -ne 0 ] || e2e_fail "scripts/run.sh without a display exited with 0"
[ "$(cat "$E2E_TMP/out" "$E2E_TMP/err" | wc -l)" -eq 1 ] ||
  e2e_fail "scripts/run.sh without a display printed more than one line"

# --- Reading under Xvfb. -----------------------------------------------------------------------
# The text box has the focus inside the window from the start.
e2e_start_on_xvfb "$program"
# Replace the sample passage: a capital digraph, ë, a line break, and gj and ll in one word.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "Dhe shtëpi"
xdotool key Return
xdotool type --delay 40 "gjella"
xdotool key --clearmodifiers ctrl+Home
sleep 0.3
e2e_press_read "$wid"

# Dh e, sh t ë p i, gj e ll a: about three seconds of sound and pauses; the reader stops by
# itself at the end of the text.
expected=(05.9 06.9 24.9 25.9 06.9 19.9 11.9 09.9 06.9 15.9 01.9)
e2e_wait_heard "$stream" "$bin/PERKO" 30 "${expected[@]}"
e2e_exit_through_menu "$wid" "$pid"
e2e_expect_heard "$stream" "$bin/PERKO" "the recorded sounds differ from the text" "${expected[@]}"
echo "PASS"
