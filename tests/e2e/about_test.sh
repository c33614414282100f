#!/usr/bin/env bash
# The About window and the donation page under Xvfb: F9 shows the About window 100 px right of
# and below the main window, also when the About window itself has the keyboard; OK (Enter)
# hides it; its donation button hands the browser the donation address and leaves it open.
# The desktop's browser launcher is replaced by a script that only writes down what it was given.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool

mkdir "$E2E_TMP/fakebin"
opened="$E2E_TMP/opened"
cat >"$E2E_TMP/fakebin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$opened"
SCRIPT
chmod +x "$E2E_TMP/fakebin/xdg-open"

e2e_start_xvfb
env PATH="$E2E_TMP/fakebin:$PATH" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$program" \
  >"$E2E_TMP/program.log" 2>&1 &
pid=$!
E2E_PIDS="$pid"
main="$(e2e_wait_window Tingaro9 30)"
e2e_focus "$main"

# Both windows are titled "Tingaro9": the About window is the visible one that is not the main.
about_window() {
  xdotool search --onlyvisible --name '^Tingaro9$' 2>/dev/null | grep -vx "$main" | head -n 1 || true
}
wait_about() { # $1: shown or hidden
  local i wid
  for i in $(seq 1 50); do
    wid="$(about_window)"
    if { [ "$1" = shown ] && [ -n "$wid" ]; } || { [ "$1" = hidden ] && [ -z "$wid" ]; }; then
      echo "$wid"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the About window was not $1 (program log: $(cat "$E2E_TMP/program.log"))"
}
corner() { # outer top-left corner "x y" of window $1 (no window manager: no frame)
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}
expect_beside_main() {
  local mx my ax ay i
  for i in $(seq 1 30); do
    read -r mx my <<<"$(corner "$main")"
    read -r ax ay <<<"$(corner "$1")"
    [ "$ax" -eq $((mx + 100)) ] && [ "$ay" -eq $((my + 100)) ] && return 0
    sleep 0.1
  done
  e2e_fail "About window at $ax,$ay; the main window is at $mx,$my"
}

xdotool windowmove "$main" 30 40
sleep 0.3
xdotool key F9
about="$(wait_about shown)"
expect_beside_main "$about"

# Enter presses OK, the default button: hidden, not gone.
e2e_focus "$about"
xdotool key Return
wait_about hidden >/dev/null
kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended when the About window was hidden"

# F9 pressed in the About window itself calls it back beside the main window.
e2e_focus "$main"
xdotool key F9
about="$(wait_about shown)"
xdotool windowmove "$about" 600 500
e2e_focus "$about"
xdotool key F9
expect_beside_main "$about"

# The donation button ("Donacion me Paypal.", 383,221 210 x 29) opens the donation page.
xdotool mousemove --window "$about" 488 235 click 1
for i in $(seq 1 50); do
  [ -s "$opened" ] && break
  sleep 0.1
done
[ -s "$opened" ] || e2e_fail "the donation button opened no page"
[ "$(cat "$opened")" = "https://example.org/tingaro9/donacion" ] ||
  e2e_fail "the browser was handed: $(cat "$opened")"
[ -n "$(about_window)" ] || e2e_fail "the donation button closed the About window"

# Exit through the file menu's last item, "Mshele", while the About window is open.
e2e_focus "$main"
e2e_exit_through_menu "$main" "$pid"
echo "PASS"
