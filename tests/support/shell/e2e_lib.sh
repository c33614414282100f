# Shared by the end-to-end scripts, the benchmarks' measuring scripts and the screenshot tool: a
# private Xvfb display and waiting for the program's window. Sourced; the caller sets
# `set -euo pipefail`.

E2E_XVFB_PID=""
E2E_TMP=""
# This folder: pulse_lib.sh is beside it.
E2E_LIB="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Called first by every script with its own arguments: the program's path and the build's bin
# folder. Sets `program`, `bin` and `here` (the calling script's folder) and makes the scratch
# folder.
e2e_init() {
  program="$1"
  bin="${2:-}"
  here="$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)"
  e2e_setup
}

# Sets `checker` to the build's stream checker (tests/tools/playcheck).
e2e_need_checker() {
  checker="$bin/playcheck"
  [ -x "$checker" ] || e2e_fail "$checker is missing; build the target playcheck"
}

# Runs the calling script ($1, then its arguments) again on a session bus of its own, which
# starts the accessibility bus when the program asks for it, with a runtime folder of its own:
# the accessibility bus puts its socket there, and scripts run side by side must not share one.
# Returns at once in the script so started.
e2e_on_own_session_bus() {
  [ -n "${TINGARO_E2E_OWN_BUS:-}" ] && return 0
  command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed" >&2; exit 1; }
  local script="$1" runtime
  shift
  runtime="$(mktemp -d)"
  chmod 700 "$runtime"
  exec env TINGARO_E2E_OWN_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$script" "$@"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  # What the program said is the first thing to read when a run fails.
  if [ -n "$E2E_TMP" ] && [ -s "$E2E_TMP/program.log" ]; then
    echo "--- program log ---" >&2
    tail -n 80 "$E2E_TMP/program.log" >&2
  fi
  exit 1
}

# Fails unless every tool named is installed.
e2e_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
  done
}

# Starts program $1 on the Xvfb display, SDL's disk driver writing its sound output to $2, waits
# for its main window and gives that the keyboard. Further arguments go to the program. Sets
# E2E_PID and E2E_WID.
e2e_start_program() {
  local program="$1" stream="$2"
  shift 2
  # A settings folder of its own: the file dialog starts from no history, and the run leaves
  # none in the user's.
  XDG_CONFIG_HOME="$E2E_TMP/config" \
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$stream" "$program" "$@" \
    >"$E2E_TMP/program.log" 2>&1 &
  E2E_PID=$!
  E2E_PIDS="$E2E_PID"
  E2E_WID="$(e2e_wait_window Tingaro9 30)"
  # Without a window manager nobody gives the window the keyboard: take it explicitly.
  e2e_focus "$E2E_WID"
}

# A scratch folder removed at exit, and a cleanup that also stops Xvfb and any program started.
e2e_setup() {
  E2E_TMP="$(mktemp -d)"
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local pid
  for pid in ${E2E_PIDS:-}; do kill "$pid" 2>/dev/null || true; done
  [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
}

# Starts Xvfb on a free display and exports DISPLAY. The server picks the display itself and
# tells which once it takes connections, so scripts started together never share one. It never
# resets: a server resetting after its last client left (the program's display probe) refuses
# the clients that connect meanwhile.
e2e_start_xvfb() {
  : >"$E2E_TMP/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$E2E_TMP/display" \
    >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  e2e_wait_until "$E2E_XVFB_PID" 10 e2e_xvfb_told_display ||
    e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
}

# Whether Xvfb has written its display number, a whole line, to $E2E_TMP/display.
e2e_xvfb_told_display() {
  [ "$(wc -l <"$E2E_TMP/display")" -ge 1 ]
}

# Runs the command given after $2 (its output dropped) every 0.1 s until it succeeds, for up to $2
# seconds while process $1, a server being started, runs. Returns 1 if the server ends or the
# time runs out first.
e2e_wait_until() {
  local pid="$1" seconds="$2" i
  shift 2
  for i in $(seq 1 $((seconds * 10))); do
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts Xvfb and program $1 on it like e2e_start_program, its sound output recorded into
# $E2E_TMP/stream.raw; further arguments go to the program. Sets `stream`, `pid` and `wid`.
e2e_start_on_xvfb() {
  e2e_start_xvfb
  stream="$E2E_TMP/stream.raw"
  e2e_start_program "$1" "$stream" "${@:2}"
  pid="$E2E_PID"
  wid="$E2E_WID"
}

# Prints the id of the visible window titled exactly $1, waiting up to $2 seconds. xdotool's
# search dies of an X error when a window it is looking at goes away meanwhile (a menu closing as
# the window opens), so each search is short and a failed one is simply tried again.
e2e_wait_window() {
  local title="$1" seconds="${2:-30}" wid="" i
  for i in $(seq 1 $((seconds * 10))); do
    wid="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)" || wid=""
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || e2e_fail "no window \"$title\" within $seconds s"
  echo "$wid"
}

# Waits up to $2 seconds for process $1, a child of this shell, to end, and takes it off the
# processes the cleanup stops; sets E2E_EXIT_CODE. $3 is the failure if it does not end.
e2e_wait_exit() {
  local pid="$1" seconds="${2:-10}" i p left=""
  local still="${3:-process $pid still running after $seconds s}"
  for i in $(seq 1 $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      E2E_EXIT_CODE=0
      wait "$pid" || E2E_EXIT_CODE=$?
      for p in ${E2E_PIDS:-}; do [ "$p" = "$pid" ] || left+="${left:+ }$p"; done
      E2E_PIDS="$left"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "$still"
}

# Waits up to $2 seconds for the program, process $1, to end, and fails unless it ended with exit
# code 0. $3 is the failure if it does not end.
e2e_expect_clean_exit() {
  e2e_wait_exit "$@"
  [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the program exited with $E2E_EXIT_CODE"
}

# Ends the program in window $1 through its file menu's "Mshele"; fails unless process $2 ends
# within $3 seconds (15 by default) with exit code 0.
e2e_exit_through_menu() {
  e2e_choose_exit "$1"
  e2e_expect_clean_exit "$2" "${3:-15}"
}

# Presses Read (lshojeb), at 70,1 in window $1's client area, 75 x 25, below the menu bar.
e2e_press_read() {
  xdotool mousemove --window "$1" 107 37 click 1
}

# Checks "Lexo shkronj pas shkronje", the key-echo box at 239,4 in window $1's client area below
# the menu bar, by a click on its caption, and gives the program a moment to start listening.
e2e_check_key_echo() {
  xdotool mousemove --window "$1" 270 36 click 1
  sleep 0.5
}

# Whether stream $1 (SDL's disk output) comes to hold exactly the recordings of folder $2 named by
# the arguments after $3 (05.9 06.9 ...), in that order, within $3 seconds; checked every half
# second.
e2e_heard_within() {
  local stream="$1" sounds="$2" seconds="$3" i
  shift 3
  for i in $(seq 1 $((seconds * 2))); do
    sleep 0.5
    "$checker" "$stream" "$sounds" "$@" >/dev/null 2>&1 && return 0
  done
  return 1
}

# Lets a reading play out: waits as e2e_heard_within does, then a second more so that anything
# played after it would show. Never fails: e2e_expect_heard checks, once the output is closed.
e2e_wait_heard() {
  e2e_heard_within "$@" || true
  sleep 1
}

# Fails with message $3, followed by what was expected and what was heard, unless stream $1 holds
# exactly the recordings of folder $2 named by the arguments after $3, in that order.
e2e_expect_heard() {
  local stream="$1" sounds="$2" message="$3" report
  shift 3
  if ! report="$("$checker" "$stream" "$sounds" "$@" 2>&1)"; then
    e2e_fail "$message"$'\n'"$report"
  fi
  echo "$report"
}

# Opens "Skedari", the file menu at the left end of window $1's menu bar.
e2e_open_file_menu() {
  xdotool mousemove --window "$1" 20 10 click 1
  sleep 0.5
}

# Opens the recorder from window $1 as a user does: the Voice menu (three to the right of Skedari),
# its third item from the end. Prints the recorder's window id once it is up and focused.
e2e_open_recorder() {
  e2e_open_file_menu "$1"
  xdotool key Right Right Right
  sleep 0.3
  xdotool key Up Up Up Return
  local recorder
  recorder="$(e2e_wait_window "Regjistro zërin" 20)"
  e2e_focus "$recorder" >&2
  echo "$recorder"
}

# Chooses "Mshele", the file menu's last item, in window $1: the program starts to close.
e2e_choose_exit() {
  e2e_open_file_menu "$1"
  xdotool key Up Return
}

# Gives window $1 the keyboard (there is no window manager to do it) and waits until the X
# server reports it focused, then a moment more for the program to take the focus event.
e2e_focus() {
  local wid="$1" i
  for i in $(seq 1 50); do
    xdotool windowfocus "$wid" 2>/dev/null || true
    if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; then
      sleep 0.5
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "window $wid never got the keyboard focus"
}
