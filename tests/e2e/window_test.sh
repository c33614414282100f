#!/usr/bin/env bash
# The main window among real desktop parts under Xvfb: a window manager (openbox) and a
# notification area (tray_host.py). Maximising, minimising and coming back from the icon keep the
# resize rule; the icon acts when a button is released, and a right button then opens its menu.
# Also: a display that cannot be reached is refused with one plain sentence and exit code 1.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
# A session bus of its own, whose accessibility bus the test reads; it ends with this script.
e2e_on_own_session_bus "${BASH_SOURCE[0]}" "$@"
e2e_init "$@"
trap 'e2e_cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT
e2e_require Xvfb xdotool openbox xwininfo /usr/bin/python3
/usr/bin/python3 -c "import pyatspi, Xlib" 2>/dev/null || e2e_fail "python3-pyatspi or python3-xlib is missing"

# --- A display that is named but cannot be reached. --------------------------------------------
dead=90
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done
set +e
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$dead" "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
code=$?
set -e
[ "$code" -eq 1 ] || e2e_fail "with an unreachable display the program exited with $code, not 1: $(cat "$E2E_TMP/err")"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "expected one line on stderr, got: $(cat "$E2E_TMP/err")"
grep -q ":$dead" "$E2E_TMP/err" || e2e_fail "the message does not name the display: $(cat "$E2E_TMP/err")"

# --- The desktop: window manager, notification area, the program. ------------------------------
e2e_start_xvfb
openbox >"$E2E_TMP/openbox.log" 2>&1 &
E2E_WM_PID=$!
/usr/bin/python3 -u "$here/tray_host.py" >"$E2E_TMP/tray.log" 2>&1 &
E2E_TRAY_PID=$!
for i in $(seq 1 50); do grep -q ready "$E2E_TMP/tray.log" && break; sleep 0.1; done
grep -q ready "$E2E_TMP/tray.log" || e2e_fail "the notification area did not start: $(cat "$E2E_TMP/tray.log")"
sleep 0.5 # openbox takes over the screen

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_program "$program" /dev/null
E2E_PIDS="$E2E_PID $E2E_WM_PID $E2E_TRAY_PID"
pid="$E2E_PID"
wid="$E2E_WID"
icon=""
for i in $(seq 1 100); do
  icon="$(sed -n 's/^icon //p' "$E2E_TMP/tray.log" | head -n 1)"
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || e2e_fail "the program's icon never docked in the notification area"

viewable() { xwininfo -id "$wid" 2>/dev/null | grep -q "IsViewable"; }
wait_viewable() {
  local want="$1" i
  for i in $(seq 1 50); do
    if viewable; then [ "$want" = yes ] && return 0; else [ "$want" = no ] && return 0; fi
    sleep 0.1
  done
  return 1
}
rule() { /usr/bin/python3 "$here/window_check.py" rule "$wid" || e2e_fail "resize rule after $1"; }

rule "the start"
/usr/bin/python3 "$here/window_check.py" maximize "$wid"
sleep 1
rule "maximising"

# Minimised, the window hides in the notification area.
xdotool windowminimize "$wid"
wait_viewable no || e2e_fail "the minimised window is still shown"

# A press on the icon does nothing yet; the release brings the window back, normal size.
xdotool mousemove --window "$icon" 8 8 mousedown 1
sleep 0.7
viewable && e2e_fail "the window came back when the button went down, not when it came up"
xdotool mouseup 1
wait_viewable yes || e2e_fail "releasing the left button over the icon did not bring the window back"
rule "coming back from the icon"

# Hidden again, a right click brings the window back and leaves the icon's menu open: its one
# item, "Mshele Tingaro9", ends the program.
xdotool windowminimize "$wid"
wait_viewable no || e2e_fail "the minimised window is still shown"
xdotool mousemove --window "$icon" 8 8 click 3
wait_viewable yes || e2e_fail "a right click on the icon did not bring the window back"
sleep 0.7
rule "a right click on the icon"
xdotool key Down Return
e2e_expect_clean_exit "$pid" 10 "the icon's menu was not open after the right click"
echo "PASS"
